#pragma once
// Where a server finds a seat for a player who presses play: its own rooms (InProcessDirectory,
// the default of a lone or embedded server) or those of a whole fleet of servers that share one
// directory (RedisDirectory). The server tells its directory about its rooms as they change and
// asks it for seats; requests are answered through callbacks that run on the server's polling
// thread, from Poll(), so a directory in another process never holds up the relay.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/Protocol.h"
#include "server/SeatTicket.h"

namespace rr {

// This server as the fleet sees it.
struct DirectoryServer {
  std::string id;       // unique per process
  std::string address;  // where players are sent to reach it
  uint16_t port = 0;
  int capacity = 0;     // players it takes
  int players = 0;      // connected now
  int committed = 0;    // seats of its rooms, a room still waiting for its race counted as full
  bool draining = false;
};

// One room as listed in the directory.
struct DirectoryRoom {
  std::string key;  // fleet-wide: the server's id, a colon and a number
  uint32_t id = 0;  // the server's own id for it
  proto::CreateRoomMsg options;
  std::string gameVersion;
  int seated = 0;
  bool raceLoaded = false;
  uint64_t createdMs = 0;
  // Who sits in it: a player is never given a second seat in a room it is in already.
  std::vector<std::string> users;
};

struct SeatRequest {
  std::string user;
  std::string gameVersion;
};

struct Seat {
  enum class Kind {
    None,         // no room with a free place (or no server with room for a new one)
    Here,         // in a room of this server
    There,        // on another server: the ticket and the address go to the player
    Unavailable,  // the directory cannot be reached right now
  };
  Kind kind = Kind::None;
  bool newRoom = false;  // the directory placed a new room rather than a seat in a listed one
  std::string address;   // of the server that holds the seat
  uint16_t port = 0;
  SeatTicket ticket;     // room key, nonce, expiry and the room's options, unsigned
};

class RoomDirectory {
 public:
  virtual ~RoomDirectory() = default;

  // A seat in the best room with a free place: rooms still waiting for their race first, then
  // the fullest.
  virtual void FindSeat(const SeatRequest& req, std::function<void(Seat)> done) = 0;
  // A new room on the least-loaded server that is not draining. A room open to everybody joins
  // one still waiting for its race instead, if one has appeared since the player's search, so
  // that players pressing play together meet rather than open a room each.
  virtual void PlaceRoom(const SeatRequest& req, const proto::CreateRoomMsg& options, std::function<void(Seat)> done) = 0;

  // Facts from the server. `claimedNonce`: the reservation a player just took up in this room.
  virtual void Publish(const DirectoryRoom& room, const std::string& claimedNonce = {}) = 0;
  virtual void Withdraw(const DirectoryRoom& room) = 0;
  // A reservation nobody will take up (the player went away before using it).
  virtual void Release(const std::string& roomKey, const std::string& nonce) = 0;
  virtual void UpdateServer(const DirectoryServer& self) = 0;

  // Runs the callbacks of finished requests.
  virtual void Poll() = 0;
  // A descriptor that becomes readable when Poll has work (-1: callbacks never wait).
  virtual int wakeFd() const { return -1; }
  // Whether requests reach the directory right now.
  virtual bool available() const { return true; }
};

}  // namespace rr
