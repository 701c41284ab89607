#pragma once
// The Lua scripts the fleet's directory runs in Redis. Each runs atomically there, which is what
// makes a seat reservation safe between servers. Keys, under a prefix P:
//   P srv:<server>        hash: addr, port, capacity, players, committed, draining   (expires)
//   P servers             sorted set of servers by committed seats / capacity (not draining)
//   P room:<key>          hash: sid, id, name, places, seated, loaded, version, visible, open,
//                         publish, created                                           (expires)
//   P res:<key>           sorted set of reservation nonces by expiry (ms)            (expires)
//   P users:<key>         set of the user ids seated in the room                     (expires)
//   P open:<version>      sorted set of room keys by matchmaking rank: 1000 for a room still
//                         waiting for its race, plus its taken seats; -1 for a room that takes
//                         nobody (full, closed, or on a draining server)
//   P roomseq             counter of the rooms the directory placed
namespace rr::redis_scripts {

enum Script { kFindSeat, kPlaceRoom, kPublish, kWithdraw, kRelease, kHeartbeat, kUnregister, kScriptCount };

const char* Source(Script s);

}  // namespace rr::redis_scripts
