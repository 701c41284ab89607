/*
 * Holds the Lua text of the directory's scripts and hands it out by script number. A room placed
 * by the directory goes through them in turn: kPlaceRoom lists it with a first reservation,
 * kPublish overwrites its entry with what its server reports and drops the claimed nonce,
 * kHeartbeat extends its expiry, and kWithdraw or kUnregister deletes it. Taken seats are counted
 * from the room's hash and its reservation set, and that count becomes the rank by which kFindSeat
 * picks, highest first. Times come from Redis's own clock, so servers whose clocks differ agree on
 * when a reservation ends.
 */
#include "server/RedisScripts.h"

#include <string>

namespace rr::redis_scripts {

namespace {

// Shared by every script: ARGV[1] is always the key prefix.
const char* kLib = R"lua(
local P = ARGV[1]
local function nowms()
  local t = redis.call('TIME')
  return tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
end
-- Seats taken: seated players plus reservations still waiting for theirs.
local function taken(key, now)
  local res = P .. 'res:' .. key
  redis.call('ZREMRANGEBYSCORE', res, '-inf', now)
  local seated = tonumber(redis.call('HGET', P .. 'room:' .. key, 'seated') or '0')
  return seated + redis.call('ZCARD', res)
end
-- Puts a room where matchmaking looks for it, from what its hash and reservations say now.
local function rank(key, now)
  local r = redis.call('HMGET', P .. 'room:' .. key, 'sid', 'places', 'loaded', 'version', 'visible', 'open')
  if not r[1] then return end
  local z = P .. 'open:' .. r[4]
  local draining = redis.call('HGET', P .. 'srv:' .. r[1], 'draining')
  local t = taken(key, now)
  if r[5] ~= '1' or r[6] ~= '1' or draining ~= '0' or t >= tonumber(r[2]) then
    redis.call('ZADD', z, -1, key)
  else
    redis.call('ZADD', z, (r[3] == '0' and 1000 or 0) + t, key)
  end
end
-- Reserves a seat in the best listed room of a version whose rank is at least `least`, never in
-- a room the user sits in already.
local function reserve(version, least, nonce, ttl, roomTtl, now, user)
  local z = P .. 'open:' .. version
  local cands = redis.call('ZREVRANGEBYSCORE', z, '+inf', least, 'LIMIT', 0, 16)
  for _, key in ipairs(cands) do
    local rk = P .. 'room:' .. key
    local r = redis.call('HMGET', rk, 'sid', 'places', 'id', 'name', 'visible', 'open', 'publish')
    if not r[1] then
      redis.call('ZREM', z, key)
    else
      local s = redis.call('HMGET', P .. 'srv:' .. r[1], 'draining', 'addr', 'port')
      -- A server without an entry is dead or cut off; its rooms expire with it.
      if s[1] == '0' and redis.call('SISMEMBER', P .. 'users:' .. key, user) == 0 then
        if taken(key, now) < tonumber(r[2]) then
          local res = P .. 'res:' .. key
          redis.call('ZADD', res, now + ttl, nonce)
          redis.call('PEXPIRE', res, math.max(roomTtl, ttl))
          rank(key, now)
          return {key, r[1], s[2], s[3], r[3], r[4], r[2], r[5], r[6], r[7], tostring(now + ttl), '0'}
        end
        rank(key, now)
      end
    end
  end
  return false
end
)lua";

// ARGV: P, version, nonce, ticketMs, roomTtlMs, user
const char* kFindSeatBody = R"lua(
return reserve(ARGV[2], 0, ARGV[3], tonumber(ARGV[4]), tonumber(ARGV[5]), nowms(), ARGV[6])
)lua";

// ARGV: P, version, nonce, ticketMs, roomTtlMs, name, places, visible, open, publish, user
const char* kPlaceRoomBody = R"lua(
local now = nowms()
local ttl = tonumber(ARGV[4])
local places = tonumber(ARGV[7])
if ARGV[8] == '1' and ARGV[9] == '1' then
  local seat = reserve(ARGV[2], 1000, ARGV[3], ttl, tonumber(ARGV[5]), now, ARGV[11])
  if seat then return seat end
end
local servers = redis.call('ZRANGE', P .. 'servers', 0, 15)
for _, sid in ipairs(servers) do
  local sk = P .. 'srv:' .. sid
  local s = redis.call('HMGET', sk, 'draining', 'addr', 'port', 'capacity', 'committed')
  if not s[1] then
    redis.call('ZREM', P .. 'servers', sid)
  elseif s[1] == '0' and tonumber(s[5]) + places <= tonumber(s[4]) then
    local key = sid .. ':n' .. redis.call('INCR', P .. 'roomseq')
    local rk = P .. 'room:' .. key
    redis.call('HSET', rk, 'sid', sid, 'id', '0', 'name', ARGV[6], 'places', ARGV[7], 'seated', '0', 'loaded', '0',
               'version', ARGV[2], 'visible', ARGV[8], 'open', ARGV[9], 'publish', ARGV[10], 'created', tostring(now))
    -- Until its server opens it, the room lives as long as its first reservation.
    redis.call('PEXPIRE', rk, ttl + tonumber(ARGV[5]))
    local res = P .. 'res:' .. key
    redis.call('ZADD', res, now + ttl, ARGV[3])
    redis.call('PEXPIRE', res, ttl + tonumber(ARGV[5]))
    rank(key, now)
    -- Counted against its server at once, so that rooms placed within one heartbeat spread out.
    redis.call('HINCRBY', sk, 'committed', places)
    redis.call('ZINCRBY', P .. 'servers', places / math.max(1, tonumber(s[4])), sid)
    return {key, sid, s[2], s[3], '0', ARGV[6], ARGV[7], ARGV[8], ARGV[9], ARGV[10], tostring(now + ttl), '1'}
  end
end
return false
)lua";

// ARGV: P, key, sid, id, name, places, seated, loaded, version, visible, open, publish, created,
//       roomTtlMs, claimed nonce ('' for none), the users seated...
const char* kPublishBody = R"lua(
local now = nowms()
local key = ARGV[2]
local rk = P .. 'room:' .. key
redis.call('HSET', rk, 'sid', ARGV[3], 'id', ARGV[4], 'name', ARGV[5], 'places', ARGV[6], 'seated', ARGV[7],
           'loaded', ARGV[8], 'version', ARGV[9], 'visible', ARGV[10], 'open', ARGV[11], 'publish', ARGV[12],
           'created', ARGV[13])
redis.call('PEXPIRE', rk, ARGV[14])
if ARGV[15] ~= '' then redis.call('ZREM', P .. 'res:' .. key, ARGV[15]) end
local uk = P .. 'users:' .. key
redis.call('DEL', uk)
for i = 16, #ARGV do redis.call('SADD', uk, ARGV[i]) end
redis.call('PEXPIRE', uk, ARGV[14])
rank(key, now)
return 1
)lua";

// ARGV: P, key, version
const char* kWithdrawBody = R"lua(
redis.call('DEL', P .. 'room:' .. ARGV[2], P .. 'res:' .. ARGV[2], P .. 'users:' .. ARGV[2])
redis.call('ZREM', P .. 'open:' .. ARGV[3], ARGV[2])
return 1
)lua";

// ARGV: P, key, nonce
const char* kReleaseBody = R"lua(
redis.call('ZREM', P .. 'res:' .. ARGV[2], ARGV[3])
rank(ARGV[2], nowms())
return 1
)lua";

// ARGV: P, sid, addr, port, capacity, players, committed, draining, ttlMs, room keys...
// Returns whether the server was listed before, then the keys of its rooms that were not.
const char* kHeartbeatBody = R"lua(
local now = nowms()
local sid = ARGV[2]
local sk = P .. 'srv:' .. sid
local listed = redis.call('EXISTS', sk)
redis.call('HSET', sk, 'addr', ARGV[3], 'port', ARGV[4], 'capacity', ARGV[5], 'players', ARGV[6],
           'committed', ARGV[7], 'draining', ARGV[8])
redis.call('PEXPIRE', sk, ARGV[9])
if ARGV[8] == '1' then
  redis.call('ZREM', P .. 'servers', sid)
else
  redis.call('ZADD', P .. 'servers', tonumber(ARGV[7]) / math.max(1, tonumber(ARGV[5])), sid)
end
local out = {tostring(listed)}
for i = 10, #ARGV do
  local key = ARGV[i]
  if redis.call('PEXPIRE', P .. 'room:' .. key, ARGV[9]) == 0 then
    out[#out + 1] = key
  else
    redis.call('PEXPIRE', P .. 'users:' .. key, ARGV[9])
    -- Between two publications only a room with reservations can change rank (one expiring
    -- frees a place), unless its server has begun to drain or was not listed a moment ago (its
    -- rooms were ranked as those of a server that is gone).
    local reserved = redis.call('PEXPIRE', P .. 'res:' .. key, ARGV[9] + 15000) == 1
    if reserved or ARGV[8] == '1' or listed == 0 then rank(key, now) end
  end
end
return out
)lua";

// ARGV: P, sid, room keys...
const char* kUnregisterBody = R"lua(
redis.call('DEL', P .. 'srv:' .. ARGV[2])
redis.call('ZREM', P .. 'servers', ARGV[2])
for i = 3, #ARGV do
  local v = redis.call('HGET', P .. 'room:' .. ARGV[i], 'version')
  if v then redis.call('ZREM', P .. 'open:' .. v, ARGV[i]) end
  redis.call('DEL', P .. 'room:' .. ARGV[i], P .. 'res:' .. ARGV[i], P .. 'users:' .. ARGV[i])
end
return 1
)lua";

// Puts the shared Lua functions in front of a body, so that both form one chunk and the body sees
// P, taken, rank and reserve as locals. rank scores a room of 4 places with 1 player seated and 1
// live reservation as 1002 while its race is not loaded and as 2 once it is; with 4 seats taken it
// gets -1. reserve looks from a lowest score upwards: kFindSeat passes 0 and so skips the -1
// rooms, while kPlaceRoom passes 1000 and so joins a waiting room but not one already racing.
std::string Join(const char* body) { return std::string(kLib) + body; }

}  // namespace

// Returns the whole text of script s, which must be below kScriptCount: that value is the size of
// the table, not a script, and the index is not checked. The pointer belongs to the table and
// stays valid until static objects are destroyed at exit, so callers must not free it. The first
// call builds the table, and C++ makes other threads calling at that moment wait until it is
// finished.
const char* Source(Script s) {
  // The order must be that of the Script enum, whose values are the indexes: kFindSeat is 0,
  // kHeartbeat 5, kUnregister 6. Two entries swapped would still compile, and a script would then
  // read its ARGV as the fields of another. A new script needs an enumerator before kScriptCount
  // and an entry at the same position here; with too few entries the last string is left empty
  // without a compile error.
  static const std::string sources[kScriptCount] = {
      Join(kFindSeatBody), Join(kPlaceRoomBody), Join(kPublishBody),   Join(kWithdrawBody),
      Join(kReleaseBody),  Join(kHeartbeatBody), Join(kUnregisterBody),
  };
  // The strings are const once built, so the pointer for a script is the same on every call. The
  // Lua text holds no zero byte, so a reader that stops at the first one gets all of it.
  return sources[s].c_str();
}

}  // namespace rr::redis_scripts
