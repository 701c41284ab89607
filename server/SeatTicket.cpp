/*
 * Turns a seat ticket into bytes and back: a version byte and the fields in a fixed order, then a
 * 32-byte HMAC-SHA-256 over all of that. Sign writes the fields and Open reads them in the same
 * order, so a change to one needs the same change in the other. Open checks the MAC before it
 * parses any field.
 */
#include "server/SeatTicket.h"

#include <chrono>
#include <cstring>

#include "server/RoomServer.h"
#include "server/Sha256.h"

namespace rr {

using namespace proto;

namespace {
constexpr uint8_t kTicketVersion = 1;
constexpr size_t kMac = 32;

Sha256::Digest Mac(const std::string& secret, const uint8_t* body, size_t size) {
  return Sha256::Hmac(secret, std::string_view(reinterpret_cast<const char*>(body), size));
}
}  // namespace

uint64_t WallClockMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

std::vector<uint8_t> SeatTicket::Sign(const std::string& secret) const {
  Writer w;
  w.U8(kTicketVersion).Str(serverId).Str(roomKey).Str(user);
  // Low half first: 0x19000000005 goes out as 0x00000005, then 0x00000190.
  w.U32(static_cast<uint32_t>(expiresMs)).U32(static_cast<uint32_t>(expiresMs >> 32));
  w.Str(nonce).Str(room.name).U8(room.maxPlayers).Bool(room.visible).Bool(room.open).Bool(room.publishUserId);
  w.Str(gameVersion);
  std::vector<uint8_t> out = w.data();
  Sha256::Digest mac = Mac(secret, out.data(), out.size());
  out.insert(out.end(), mac.begin(), mac.end());
  return out;
}

std::optional<SeatTicket> SeatTicket::Open(const std::vector<uint8_t>& bytes, const std::string& secret, Check* why) {
  auto fail = [&](Check c) -> std::optional<SeatTicket> {
    if (why) *why = c;
    return std::nullopt;
  };
  // At 32 bytes or fewer there is no body, and below 32 the subtraction that follows would wrap
  // around.
  if (bytes.size() <= kMac || bytes.size() > kMaxBytes) return fail(Check::Malformed);
  const size_t body = bytes.size() - kMac;
  Sha256::Digest mac = Mac(secret, bytes.data(), body);
  // Compared in constant time, like the password: timing must not tell how much of a forgery is right.
  std::string given(bytes.begin() + static_cast<std::ptrdiff_t>(body), bytes.end());
  std::string expected(mac.begin(), mac.end());
  // An empty secret fails even a matching MAC, since anyone can compute an HMAC with an empty key.
  if (secret.empty() || !RoomServer::SecretEquals(given, expected)) return fail(Check::BadSignature);
  Reader r(bytes.data(), body);
  SeatTicket t;
  if (r.U8() != kTicketVersion) return fail(Check::Malformed);
  t.serverId = r.Str(kMaxName);
  t.roomKey = r.Str(kMaxName);
  t.user = r.Str(kMaxName);
  // Declarators are evaluated left to right, so the low half is read first, as written.
  const uint64_t lo = r.U32(), hi = r.U32();
  t.expiresMs = lo | (hi << 32);
  t.nonce = r.Str(kMaxName);
  t.room.name = r.Str(kMaxName);
  t.room.maxPlayers = r.U8();
  t.room.visible = r.Bool();
  t.room.open = r.Bool();
  t.room.publishUserId = r.Bool();
  t.gameVersion = r.Str(kMaxName);
  // Sign does not check maxPlayers, so a ticket signed with 0 is refused here despite its good
  // MAC.
  if (!r.Done() || t.room.maxPlayers < 1 || t.room.maxPlayers > kMaxRoomPlayers) return fail(Check::Malformed);
  if (why) *why = Check::Ok;
  return t;
}

}  // namespace rr
