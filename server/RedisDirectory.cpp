/*
 * Keeps this server and its rooms listed in Redis and finds or places seats across servers. Most
 * public calls queue a Job holding a script and its arguments; one worker thread owns the
 * connection, sends the jobs in batches and sends the heartbeat between them. Seat replies come
 * back through Deliver and run when the owner calls Poll. mutex_ guards the two queues and self_,
 * while rooms_, the list of rooms to keep published, is touched by the worker alone. List stands
 * apart, with a connection of its own and no scripts.
 */
#include "server/RedisDirectory.h"

#include <hiredis/hiredis.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include <spdlog/spdlog.h>

#include "server/RedisScripts.h"

namespace rr {

namespace {

using Strings = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500,000 us.
timeval Tv(int ms) { return timeval{ms / 1000, (ms % 1000) * 1000}; }

// A reply as strings: null for an error (or a lost connection), empty for nil.
bool ToStrings(const redisReply* r, Strings* out) {
  // Entries are appended, so a reused vector has to be cleared first. A nil reply adds nothing and
  // still counts as success.
  if (!r || r->type == REDIS_REPLY_ERROR) return false;
  auto one = [](const redisReply* e) {
    if (e->type == REDIS_REPLY_INTEGER) return std::to_string(e->integer);
    if (e->type == REDIS_REPLY_STRING || e->type == REDIS_REPLY_STATUS) return std::string(e->str, e->len);
    // Nil inside an array becomes an empty string instead of being left out, so the positions of
    // the other elements hold: List and SeatReply pick fields by index.
    return std::string();
  };
  if (r->type == REDIS_REPLY_ARRAY) {
    for (size_t i = 0; i < r->elements; ++i) out->push_back(one(r->element[i]));
  } else if (r->type != REDIS_REPLY_NIL) {
    out->push_back(one(r));
  }
  return true;
}

// Two 64-bit draws of 16 hex digits each, low digit first, give 32 characters. The generator is
// per thread and needs no lock.
std::string RandomNonce() {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 2; ++i) {
    uint64_t v = rng();
    for (int k = 0; k < 16; ++k) s += hex[(v >> (4 * k)) & 15];
  }
  return s;
}

const char* Flag(bool b) { return b ? "1" : "0"; }

Seat Unavailable() {
  Seat s;
  s.kind = Seat::Kind::Unavailable;
  return s;
}

}  // namespace

std::optional<RedisDirectorySettings> RedisDirectorySettings::FromUrl(const std::string& url) {
  const std::string scheme = "redis://";
  if (url.rfind(scheme, 0) != 0) return std::nullopt;
  std::string rest = url.substr(scheme.size());
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  RedisDirectorySettings s;
  // For a rest of cache:6380 the host is cache and the port 6380. Without a colon the host is the
  // whole rest and the port keeps its default.
  size_t colon = rest.rfind(':');
  s.host = rest.substr(0, colon);
  if (colon != std::string::npos) {
    const std::string port = rest.substr(colon + 1);
    // At most five digits, so stoi cannot overflow: 99999 still converts and the range check
    // refuses it.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int p = std::stoi(port);
    if (p < 1 || p > 65535) return std::nullopt;
    s.port = static_cast<uint16_t>(p);
  }
  // A password in the address would end up in process lists and logs: it has a setting of its own.
  if (s.host.empty() || s.host.find_first_of("@/") != std::string::npos) return std::nullopt;
  return s;
}

// One connection and the digests of the scripts loaded over it. A null ctx means no connection: a
// failed exchange closes it, and the worker tests ctx before it sends more.
struct RedisDirectory::Conn {
  redisContext* ctx = nullptr;
  std::string sha[redis_scripts::kScriptCount];
  ~Conn() { Close(); }
  void Close() {
    if (ctx) redisFree(ctx);
    ctx = nullptr;
  }
  // Several commands in one write; state: 1 answered, 0 failed, -1 the script was missing.
  void Pipeline(const std::vector<Strings>& commands, std::vector<Strings>* outs, std::vector<int>* state) {
    for (auto& args : commands) {
      std::vector<const char*> argv;
      std::vector<size_t> lens;
      for (auto& a : args) {
        argv.push_back(a.data());
        lens.push_back(a.size());
      }
      if (redisAppendCommandArgv(ctx, static_cast<int>(argv.size()), argv.data(), lens.data()) != REDIS_OK) {
        Close();
        return;
      }
    }
    for (size_t i = 0; i < commands.size(); ++i) {
      void* raw = nullptr;
      // A broken connection ends the loop, and the states of this command and the later ones keep
      // the 0 the caller put there. Some of them may have run in Redis all the same.
      if (redisGetReply(ctx, &raw) != REDIS_OK || !raw) {
        Close();
        return;
      }
      auto* r = static_cast<redisReply*>(raw);
      if (ToStrings(r, &(*outs)[i])) {
        (*state)[i] = 1;
      } else if (std::string(r->str, r->len).rfind("NOSCRIPT", 0) == 0) {
        (*state)[i] = -1;
      } else {
        spdlog::error("room directory: {}", std::string(r->str, r->len));
      }
      freeReplyObject(r);
    }
  }
  // One command; false when the connection failed (it is closed then).
  bool Command(const Strings& args, Strings* out, bool* scriptMissing = nullptr) {
    std::vector<const char*> argv;
    std::vector<size_t> lens;
    for (auto& a : args) {
      argv.push_back(a.data());
      lens.push_back(a.size());
    }
    auto* r = static_cast<redisReply*>(redisCommandArgv(ctx, static_cast<int>(argv.size()), argv.data(), lens.data()));
    if (!r) {
      Close();
      return false;
    }
    // An error reply returns false too, but leaves the connection open, since the exchange itself
    // went through; ctx tells the two cases apart.
    bool ok = ToStrings(r, out);
    if (!ok && scriptMissing) *scriptMissing = std::string(r->str, r->len).rfind("NOSCRIPT", 0) == 0;
    if (!ok && !(scriptMissing && *scriptMissing)) spdlog::error("room directory: {}", std::string(r->str, r->len));
    freeReplyObject(r);
    return ok;
  }
};

RedisDirectory::RedisDirectory(RedisDirectorySettings settings, DirectoryServer self)
    : settings_(std::move(settings)), selfId_(self.id), self_(std::move(self)) {
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  worker_ = std::thread([this] { Run(); });
}

RedisDirectory::~RedisDirectory() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // The worker finishes the pass it is in before join returns, so wakeFd_ is closed only when
  // nothing can write to it any more.
  worker_.join();
  if (wakeFd_ >= 0) close(wakeFd_);
}

void RedisDirectory::Queue(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void RedisDirectory::Deliver(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    results_.push_back(std::move(fn));
  }
  if (wakeFd_ >= 0) {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wakeFd_, &one, sizeof one);
  }
}

void RedisDirectory::Poll() {
  if (wakeFd_ >= 0) {
    uint64_t v;
    // Drained before the results are taken: one that arrives in between is handled now and leaves
    // the descriptor readable, which costs an empty Poll. In the other order its signal could be
    // lost.
    [[maybe_unused]] ssize_t n = read(wakeFd_, &v, sizeof v);
  }
  std::deque<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so the callbacks run without the mutex, which Queue needs if one of them asks
    // for another seat.
    ready.swap(results_);
  }
  for (auto& fn : ready) fn();
}

std::function<void(const Strings*)> RedisDirectory::SeatReply(const SeatRequest& req, const std::string& nonce,
                                                             std::function<void(Seat)> done) {
  // The returned function runs on the worker. It builds the Seat there and hands only the finished
  // result to Deliver, so done runs in Poll.
  return [this, req, nonce, done = std::move(done)](const Strings* r) mutable {
    Seat seat;
    if (!r) {
      seat.kind = Seat::Kind::Unavailable;
    } else if (r->size() >= 12) {
      // The positions follow the order in which the seat scripts answer; v[4] is not used here. A
      // reply of fewer than 12 strings leaves the seat as constructed.
      const Strings& v = *r;
      auto num = [](const std::string& t) { return t.empty() ? 0ull : std::stoull(t); };
      seat.ticket.roomKey = v[0];
      seat.ticket.serverId = v[1];
      seat.address = v[2];
      seat.port = static_cast<uint16_t>(num(v[3]));
      seat.ticket.room.name = v[5];
      seat.ticket.room.maxPlayers = static_cast<uint8_t>(num(v[6]));
      seat.ticket.room.visible = v[7] == "1";
      seat.ticket.room.open = v[8] == "1";
      seat.ticket.room.publishUserId = v[9] == "1";
      seat.ticket.expiresMs = num(v[10]);
      seat.newRoom = v[11] == "1";
      seat.ticket.nonce = nonce;
      seat.ticket.user = req.user;
      seat.ticket.gameVersion = req.gameVersion;
      seat.kind = seat.ticket.serverId == selfId_ ? Seat::Kind::Here : Seat::Kind::There;
    }
    Deliver([done = std::move(done), seat = std::move(seat)]() mutable { done(std::move(seat)); });
  };
}

void RedisDirectory::FindSeat(const SeatRequest& req, std::function<void(Seat)> done) {
  // While Redis is away done runs at once, inside this call; otherwise it runs later from Poll. A
  // caller has to cope with both.
  if (!up_) return done(Unavailable());
  const std::string nonce = RandomNonce();
  Job job;
  job.script = redis_scripts::kFindSeat;
  job.args = {settings_.prefix, req.gameVersion, nonce, std::to_string(settings_.ticketMs),
              std::to_string(settings_.expiryMs), req.user};
  job.reply = SeatReply(req, nonce, std::move(done));
  Queue(std::move(job));
}

void RedisDirectory::PlaceRoom(const SeatRequest& req, const proto::CreateRoomMsg& o, std::function<void(Seat)> done) {
  if (!up_) return done(Unavailable());
  const std::string nonce = RandomNonce();
  Job job;
  job.script = redis_scripts::kPlaceRoom;
  job.args = {settings_.prefix, req.gameVersion, nonce, std::to_string(settings_.ticketMs),
              std::to_string(settings_.expiryMs), o.name, std::to_string(o.maxPlayers), Flag(o.visible),
              Flag(o.open), Flag(o.publishUserId), req.user};
  job.reply = SeatReply(req, nonce, std::move(done));
  Queue(std::move(job));
}

Strings RedisDirectory::RoomArgs(const DirectoryRoom& r, const std::string& claimedNonce) const {
  const auto& o = r.options;
  Strings args = {settings_.prefix, r.key, selfId_, std::to_string(r.id), o.name, std::to_string(o.maxPlayers),
                  std::to_string(r.seated), Flag(r.raceLoaded), r.gameVersion, Flag(o.visible), Flag(o.open),
                  Flag(o.publishUserId), std::to_string(r.createdMs), std::to_string(settings_.expiryMs), claimedNonce};
  // The users go last because their number varies; whatever is fixed keeps its position before
  // them.
  args.insert(args.end(), r.users.begin(), r.users.end());
  return args;
}

void RedisDirectory::Publish(const DirectoryRoom& room, const std::string& claimedNonce) {
  Job job;
  job.script = redis_scripts::kPublish;
  job.args = RoomArgs(room, claimedNonce);
  // rooms_ changes on the worker, in queue order with Withdraw, and also when Redis is away: the
  // next heartbeat that gets through then offers the room's key and has it published.
  job.onWorker = [this, room] { rooms_[room.key] = room; };
  Queue(std::move(job));
}

void RedisDirectory::Withdraw(const DirectoryRoom& room) {
  Job job;
  job.script = redis_scripts::kWithdraw;
  job.args = {settings_.prefix, room.key, room.gameVersion};
  job.onWorker = [this, key = room.key] { rooms_.erase(key); };
  Queue(std::move(job));
}

void RedisDirectory::Release(const std::string& roomKey, const std::string& nonce) {
  Job job;
  job.script = redis_scripts::kRelease;
  job.args = {settings_.prefix, roomKey, nonce};
  Queue(std::move(job));
}

void RedisDirectory::UpdateServer(const DirectoryServer& self) {
  bool heartbeatNow = false;
  {
    std::lock_guard lock(mutex_);
    heartbeatNow = self.draining != self_.draining;
    self_ = self;
    beatNow_ = beatNow_ || heartbeatNow;
  }
  // Draining must reach the fleet at once: no player may be sent here from then on.
  if (heartbeatNow) wake_.notify_one();
}

void RedisDirectory::Unregister() {
  std::unique_lock lock(mutex_);
  unregister_ = true;
  wake_.notify_one();
  // Waits for the worker, but not for ever: with a timeout of 500 ms it gives up after 1100 ms.
  wake_.wait_for(lock, std::chrono::milliseconds(2 * settings_.timeoutMs + 100), [&] { return unregistered_; });
}

bool RedisDirectory::Connect(Conn& c) {
  c.Close();
  c.ctx = redisConnectWithTimeout(settings_.host.c_str(), settings_.port, Tv(settings_.timeoutMs));
  // hiredis reports a failed connect in a context with err set, which still has to be freed.
  if (!c.ctx || c.ctx->err) {
    c.Close();
    return false;
  }
  redisSetTimeout(c.ctx, Tv(settings_.timeoutMs));
  redisEnableKeepAlive(c.ctx);
  Strings out;
  if (!settings_.password.empty() && !c.Command({"AUTH", settings_.password}, &out)) {
    c.Close();
    return false;
  }
  // Loaded on every connect, since a restarted Redis has forgotten them. EVALSHA then sends the
  // digest instead of the source.
  for (int i = 0; i < redis_scripts::kScriptCount; ++i) {
    out.clear();
    if (!c.Command({"SCRIPT", "LOAD", redis_scripts::Source(static_cast<redis_scripts::Script>(i))}, &out) ||
        out.empty()) {
      c.Close();
      return false;
    }
    c.sha[i] = out[0];
  }
  return true;
}

void RedisDirectory::Heartbeat(Conn& c) {
  DirectoryServer self;
  {
    std::lock_guard lock(mutex_);
    self = self_;
  }
  Strings args = {"EVALSHA", c.sha[redis_scripts::kHeartbeat], "0", settings_.prefix, self.id, self.address,
                  std::to_string(self.port), std::to_string(self.capacity), std::to_string(self.players),
                  std::to_string(self.committed), Flag(self.draining), std::to_string(settings_.expiryMs)};
  // The script gets every room key and answers with those it has no entry for, after a first
  // element that says whether the server was still listed.
  for (auto& [key, room] : rooms_) args.push_back(key);
  Strings out;
  if (!c.Command(args, &out)) {
    ++errors_;
    return;
  }
  // Rooms whose entries are gone (Redis lost them, or they expired while we were cut off).
  for (size_t i = 1; i < out.size(); ++i) {
    auto it = rooms_.find(out[i]);
    if (it == rooms_.end()) continue;
    Strings pub = {"EVALSHA", c.sha[redis_scripts::kPublish], "0"};
    for (auto& a : RoomArgs(it->second, "")) pub.push_back(a);
    Strings ignored;
    if (!c.Command(pub, &ignored)) {
      ++errors_;
      return;
    }
  }
  if (!out.empty() && out[0] == "0" && listedOnce_)
    spdlog::info("room directory: listed this server and its {} rooms again", rooms_.size());
  // Keeps the message above quiet for the first heartbeat after the start, when the server is not
  // expected to be listed yet.
  listedOnce_ = true;
}

void RedisDirectory::Run() {
  Conn c;
  auto nextBeat = Clock::now();
  auto nextAttempt = Clock::now();
  int backoffMs = 100;
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (!c.ctx && Clock::now() >= nextAttempt) {
      lock.unlock();
      const bool ok = Connect(c);
      lock.lock();
      if (ok) {
        if (loggedDown_) spdlog::info("room directory at {}:{} is back", settings_.host, settings_.port);
        loggedDown_ = false;
        up_ = true;
        backoffMs = 100;
        // A heartbeat is due at once: it lists again what Redis has lost before the queued jobs go
        // out.
        nextBeat = Clock::now();
      } else {
        // Once per outage: a line per attempt would flood the log of a fleet whose Redis is away.
        if (!loggedDown_)
          spdlog::warn("room directory at {}:{} cannot be reached; matchmaking uses this server's own rooms until "
                       "it is back", settings_.host, settings_.port);
        loggedDown_ = true;
        up_ = false;
        // Waits of 100, 200, 400 ms and so on, up to maxBackoffMs; success starts again at 100.
        nextAttempt = Clock::now() + std::chrono::milliseconds(backoffMs);
        backoffMs = std::min(backoffMs * 2, settings_.maxBackoffMs);
      }
    }
    if (unregister_ && !unregistered_) {
      Strings args = {"EVALSHA", c.sha[redis_scripts::kUnregister], "0", settings_.prefix, selfId_};
      for (auto& [key, room] : rooms_) args.push_back(key);
      lock.unlock();
      Strings out;
      // Without a connection the command is skipped but unregistered_ is set all the same, so
      // Unregister does not sit out its whole wait.
      if (c.ctx) c.Command(args, &out);
      lock.lock();
      unregistered_ = true;
      wake_.notify_all();
    }
    std::deque<Job> batch;
    batch.swap(jobs_);
    const bool beat = !unregistered_ && (beatNow_ || Clock::now() >= nextBeat);
    beatNow_ = false;
    if (batch.empty() && !beat) {
      auto until = c.ctx ? nextBeat : std::min(nextBeat, nextAttempt);
      wake_.wait_until(lock, until, [&] { return stop_ || !jobs_.empty() || beatNow_ || (unregister_ && !unregistered_); });
      continue;
    }
    lock.unlock();
    // The heartbeat first: rooms are ranked by whether their server is listed.
    if (beat && c.ctx) {
      Heartbeat(c);
      nextBeat = Clock::now() + std::chrono::milliseconds(settings_.heartbeatMs);
    }
    // Everything queued goes out in one write and its replies come back in order: a busy
    // server's requests cost one round trip together rather than one each.
    std::vector<Strings> commands;
    for (Job& job : batch) {
      // Runs before the command is sent and whether or not it succeeds, so rooms_ holds what this
      // server wants listed, not what Redis has.
      if (job.onWorker) job.onWorker();
      Strings args = {"EVALSHA", c.sha[job.script], "0"};
      args.insert(args.end(), job.args.begin(), job.args.end());
      commands.push_back(std::move(args));
    }
    std::vector<Strings> outs(batch.size());
    std::vector<int> state(batch.size(), 0);  // 1 done, 0 failed, -1 script missing
    // With no connection the states stay 0 and each job fails right away; none is kept for later.
    if (c.ctx) c.Pipeline(commands, &outs, &state);
    for (size_t i = 0; i < batch.size(); ++i) {
      // NOSCRIPT means the call did nothing, so repeating it cannot take a seat twice. The replies
      // of the batch are already read, so Connect may drop the old connection.
      if (state[i] == -1 && c.ctx) {
        // Redis was restarted between two requests and lost its scripts.
        if (Connect(c)) {
          commands[i][1] = c.sha[batch[i].script];
          outs[i].clear();
          state[i] = c.Command(commands[i], &outs[i]) ? 1 : 0;
        } else {
          state[i] = 0;
        }
      }
      if (state[i] != 1) ++errors_;
      if (batch[i].reply) batch[i].reply(state[i] == 1 ? &outs[i] : nullptr);
    }
    lock.lock();
    // The connection broke during this pass. Clearing up_ turns new seat requests away, and the
    // first attempt to reconnect is not delayed.
    if (!c.ctx && up_) {
      up_ = false;
      nextAttempt = Clock::now();
    }
  }
}

bool RedisDirectory::List(const RedisDirectorySettings& s, std::vector<ListedServer>* servers,
                          std::vector<ListedRoom>* rooms) {
  Conn c;
  c.ctx = redisConnectWithTimeout(s.host.c_str(), s.port, Tv(s.timeoutMs));
  if (!c.ctx || c.ctx->err) return false;
  redisSetTimeout(c.ctx, Tv(s.timeoutMs));
  Strings out;
  if (!s.password.empty() && !c.Command({"AUTH", s.password}, &out)) return false;
  auto keys = [&](const std::string& pattern, Strings* found) {
    // SCAN goes on until the cursor is 0 again; a page may come back empty before that.
    std::string cursor = "0";
    do {
      auto* r = static_cast<redisReply*>(redisCommand(c.ctx, "SCAN %s MATCH %s COUNT 1000", cursor.c_str(), pattern.c_str()));
      if (!r || r->type != REDIS_REPLY_ARRAY || r->elements != 2) {
        if (r) freeReplyObject(r);
        return false;
      }
      cursor = std::string(r->element[0]->str, r->element[0]->len);
      for (size_t i = 0; i < r->element[1]->elements; ++i)
        found->emplace_back(r->element[1]->element[i]->str, r->element[1]->element[i]->len);
      freeReplyObject(r);
    } while (cursor != "0");
    return true;
  };
  auto toInt = [](const std::string& t) { return t.empty() ? 0 : std::stoi(t); };
  if (servers) {
    Strings ks;
    if (!keys(s.prefix + "srv:*", &ks)) return false;
    for (auto& k : ks) {
      Strings v;
      if (!c.Command({"HMGET", k, "addr", "port", "capacity", "players", "draining"}, &v) || v.size() != 5 || v[0].empty())
        continue;
      // The 4 skips srv: after the prefix, leaving the server's id.
      servers->push_back({k.substr(s.prefix.size() + 4), v[0], toInt(v[1]), toInt(v[2]), toInt(v[3]), v[4] == "1"});
    }
  }
  if (rooms) {
    Strings ks;
    if (!keys(s.prefix + "room:*", &ks)) return false;
    const uint64_t now = WallClockMs();
    for (auto& k : ks) {
      Strings v;
      if (!c.Command({"HMGET", k, "sid", "name", "version", "places", "seated", "loaded"}, &v) || v.size() != 6 ||
          v[0].empty())
        continue;
      // The 0 is the reserved count, filled in below from the scores that are now or later.
      ListedRoom r{k.substr(s.prefix.size() + 5), v[0], v[1], v[2], toInt(v[3]), toInt(v[4]), 0, v[5] == "1"};
      Strings n;
      if (c.Command({"ZCOUNT", s.prefix + "res:" + r.key, std::to_string(now), "+inf"}, &n) && !n.empty())
        r.reserved = toInt(n[0]);
      rooms->push_back(std::move(r));
    }
  }
  return true;
}

}  // namespace rr
