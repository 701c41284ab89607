#pragma once
// A seat ticket: what a server hands a player it sends to another server of the fleet. It names
// the server and room, the player it was made for and when it stops being valid, and it is signed
// with the fleet's shared secret, so a player can neither make one up nor move one to another
// room or player. Using a ticket only once is the receiving server's business (it remembers the
// nonces it has taken until they would have expired anyway).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Protocol.h"

namespace rr {

struct SeatTicket {
  std::string serverId;   // the server that must take it
  std::string roomKey;    // the room's key in the directory
  std::string user;       // the "user" the player authenticated with
  uint64_t expiresMs = 0; // wall-clock ms since the epoch
  std::string nonce;      // the reservation it stands for; unique
  // The room as it was listed, so that the receiving server can open it if it is the first to
  // arrive in a room the directory placed there.
  proto::CreateRoomMsg room;
  std::string gameVersion;

  std::vector<uint8_t> Sign(const std::string& secret) const;

  enum class Check { Ok, Malformed, BadSignature };
  // The ticket, if `bytes` is one signed with `secret`; expiry and the rest are the caller's.
  static std::optional<SeatTicket> Open(const std::vector<uint8_t>& bytes, const std::string& secret,
                                        Check* why = nullptr);
  static constexpr size_t kMaxBytes = 512;
};

// Milliseconds since the epoch on this machine's wall clock (the fleet's machines keep theirs in
// step, as tickets expire by it).
uint64_t WallClockMs();

}  // namespace rr
