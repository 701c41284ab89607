// Fleet figures on loopback, with a Redis of the benchmark's own:
//  1. seat reservations per second through one Redis, from 1 and from several servers at once
//     (each server one directory connection, as a ruckus-server has);
//  2. the time a redirect adds to a join: join-random answered with a seat on the same server,
//     against one answered with a seat on another server (reconnect, authenticate, hand over the
//     ticket), from the join request to the joined-room event.
//
//   bench_fleet [--servers 4] [--seconds 2] [--joins 300]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <hiredis/hiredis.h>

#include "bench/BenchFigures.h"
#include "engine/net/NetClient.h"
#include "server/RedisScripts.h"
#include "server/RedisDirectory.h"
#include "server/RoomServer.h"
#include "tests/support/RedisProcess.h"

using namespace rr;
using Clock = std::chrono::steady_clock;

namespace {

bool Until(const std::function<bool()>& done, double seconds, const std::function<void()>& pump = {}) {
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    if (pump) pump();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  return false;
}

// Reservations/s with `servers` directories asking at once for `seconds`.
double Reservations(const RedisDirectorySettings& base, int servers, double seconds, int round) {
  RedisDirectorySettings s = base;
  s.prefix = "bench" + std::to_string(round) + ":";
  // Enough waiting rooms (100,000 places over the servers) that nobody runs out of seats in a run.
  const int kRoomsPerServer = 10000 / servers;
  std::vector<std::unique_ptr<RedisDirectory>> dirs;
  for (int i = 0; i < servers; ++i) {
    DirectoryServer self{"srv" + std::to_string(i), "127.0.0.1", static_cast<uint16_t>(7000 + i), 100000, 0, 0, false};
    dirs.push_back(std::make_unique<RedisDirectory>(s, self));
  }
  for (auto& d : dirs)
    if (!Until([&] { return d->available(); }, 5)) return 0;
  for (int i = 0; i < servers; ++i)
    for (int k = 0; k < kRoomsPerServer; ++k) {
      DirectoryRoom r;
      r.key = "srv" + std::to_string(i) + ":" + std::to_string(k);
      r.id = static_cast<uint32_t>(k + 1);
      r.options = {"Room", 10, true, true, true};
      r.gameVersion = "v1";
      dirs[static_cast<size_t>(i)]->Publish(r);
    }
  std::vector<ListedRoom> listed;
  Until([&] {
    listed.clear();
    RedisDirectory::List(s, nullptr, &listed);
    return listed.size() >= static_cast<size_t>(servers * kRoomsPerServer);
  }, 30);

  // Each server keeps a few requests queued, as a busy server's worker would find them.
  std::atomic<uint64_t> seats{0}, none{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  const auto start = Clock::now();
  for (auto& d : dirs)
    threads.emplace_back([&, dir = d.get()] {
      int outstanding = 0;
      uint64_t n = 0;
      while (!stop) {
        while (outstanding < 16) {
          ++outstanding;
          dir->FindSeat({"p" + std::to_string(n++), "v1"}, [&](Seat seat) {
            --outstanding;
            if (seat.kind == Seat::Kind::Here || seat.kind == Seat::Kind::There) ++seats;
            else ++none;
          });
        }
        dir->Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
      Until([&] { return outstanding == 0; }, 5, [&] { dir->Poll(); });
    });
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  stop = true;
  for (auto& t : threads) t.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  if (none > 0) std::printf("  (%llu requests found no seat)\n", static_cast<unsigned long long>(none.load()));
  return static_cast<double>(seats) / elapsed;
}

// µs of one heartbeat of a server holding `rooms` rooms (the script refreshes each of them).
double HeartbeatUs(const RedisDirectorySettings& base, int rooms) {
  RedisDirectorySettings s = base;
  s.prefix = "beat:";
  DirectoryServer self{"srvBeat", "127.0.0.1", 7100, 100000, 0, 0, false};
  auto dir = std::make_unique<RedisDirectory>(s, self);
  if (!Until([&] { return dir->available(); }, 5)) return 0;
  std::vector<std::string> args = {"EVALSHA", "", "0", s.prefix, self.id, self.address, "7100", "100000", "4000",
                                   "4000", "0", "3000"};
  for (int k = 0; k < rooms; ++k) {
    DirectoryRoom r;
    r.key = "srvBeat:" + std::to_string(k);
    r.id = static_cast<uint32_t>(k + 1);
    r.options = {"Room", 10, true, true, true};
    r.gameVersion = "v1";
    r.seated = 10;
    r.raceLoaded = true;
    for (int u = 0; u < 10; ++u) r.users.push_back("Kemo" + std::to_string(u));
    dir->Publish(r);
    args.push_back(r.key);
  }
  redisContext* c = redisConnect(s.host.c_str(), s.port);
  if (!c || c->err) return 0;
  auto* loaded = static_cast<redisReply*>(
      redisCommand(c, "SCRIPT LOAD %s", redis_scripts::Source(redis_scripts::kHeartbeat)));
  if (!loaded || loaded->type != REDIS_REPLY_STRING) return 0;
  args[1] = std::string(loaded->str, loaded->len);
  freeReplyObject(loaded);
  std::vector<const char*> argv;
  std::vector<size_t> lens;
  for (auto& a : args) {
    argv.push_back(a.c_str());
    lens.push_back(a.size());
  }
  Until([&] {
    std::vector<ListedRoom> listed;
    RedisDirectory::List(s, nullptr, &listed);
    return listed.size() >= static_cast<size_t>(rooms);
  }, 30);
  constexpr int kBeats = 100;
  const auto t0 = Clock::now();
  for (int i = 0; i < kBeats; ++i) {
    auto* r = static_cast<redisReply*>(redisCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lens.data()));
    if (r) freeReplyObject(r);
  }
  const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kBeats;
  redisFree(c);
  return us;
}

struct Percentiles {
  double p50 = 0, p99 = 0, max = 0;
};
Percentiles Of(std::vector<double> v) {
  Percentiles p;
  if (v.empty()) return p;
  std::sort(v.begin(), v.end());
  p.p50 = v[v.size() / 2];
  p.p99 = v[std::min(v.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(v.size())))];
  p.max = v.back();
  return p;
}

// Join times in ms: connect to `entry`, then time JoinRandom → JoinedRoom; leave; disconnect.
std::vector<double> Joins(uint16_t entry, uint16_t holder, int count, uint64_t* wrongServer) {
  std::vector<double> ms;
  for (int i = 0; i < count; ++i) {
    NetClient c;
    c.Connect("127.0.0.1", entry, {"Kemo" + std::to_string(i % 999 + 1), "bench-secret", ""}, "v1");
    auto pump = [&] {
      c.Service();
      while (c.NextEvent()) {
      }
    };
    if (!Until([&] { return c.state() == ClientState::ConnectedToMaster; }, 5, pump)) continue;
    const auto t0 = Clock::now();
    c.JoinRandomRoom();
    while (!c.InRoom() && Clock::now() - t0 < std::chrono::seconds(5)) pump();
    if (!c.InRoom()) continue;
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (c.serverPort() != holder) ++*wrongServer;
    c.LeaveRoom();
    Until([&] { return !c.InRoom() && c.state() == ClientState::ConnectedToMaster; }, 5, pump);
    c.Disconnect();
  }
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  int servers = 4, joins = 300;
  double seconds = 2;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i];
    if (k == "--servers") servers = std::stoi(argv[i + 1]);
    else if (k == "--seconds") seconds = std::stod(argv[i + 1]);
    else if (k == "--joins") joins = std::stoi(argv[i + 1]);
  }
  test::RedisProcess redis;
  if (!redis.running()) {
    std::fprintf(stderr, "redis-server did not start (is it installed?)\n");
    return 1;
  }
  auto settings = *RedisDirectorySettings::FromUrl(redis.url());

  std::printf("seat reservations through one Redis (find-seat script, %0.1f s each):\n", seconds);
  int round = 0;
  for (int n : {1, servers}) {
    const double rate = Reservations(settings, n, seconds, round++);
    std::printf("  %d server%s: %.0f reservations/s (goal >= 5,000/s)\n", n, n == 1 ? " " : "s", rate);
    bench::Figure("directory: seat reservations through one Redis, " + std::to_string(n) + " server" +
                      (n == 1 ? "" : "s"),
                  rate, "/s", bench::Goal::AtLeast, 5000);
    std::fflush(stdout);
  }

  // A server's heartbeat refreshes its own entry and every room it holds: 400 rooms of ten is
  // what one core holds (about 4,000 players).
  const double beat = HeartbeatUs(settings, 400);
  std::printf("heartbeat of a server with 400 rooms: %.0f us of Redis time, so one Redis keeps up with about %.0f "
              "such servers beating once a second (with no time left for seats)\n",
              beat, beat > 0 ? 1e6 / beat : 0);
  std::fflush(stdout);

  // Two servers of one fleet; the room is opened on B before A exists, so that every join made
  // on A is sent to B.
  RoomServerSettings rs;
  rs.password = "bench-secret";
  rs.directory = redis.url();
  rs.directoryPrefix = "joins:";
  rs.fleetSecret = "bench-fleet-secret";
  // Hundreds of joins from the one loopback address, one after the other.
  rs.handshakeBurstPerAddress = 0;
  rs.handshakeBurstPerSource = 0;
  RoomServer b(rs);
  if (!b.Start()) return 1;
  b.RunOnThread();
  NetClient host;
  host.Connect("127.0.0.1", b.ports().front(), {"Host", "bench-secret", ""}, "v1");
  auto pumpHost = [&] {
    host.Service();
    while (auto ev = host.NextEvent())
      if (ev->type == NetEvent::Type::JoinRandomFailed) host.CreateRoom("Room", {});
  };
  Until([&] { return b.metrics().directoryUp && host.state() == ClientState::ConnectedToMaster; }, 5, pumpHost);
  host.JoinRandomRoom();
  if (!Until([&] { return host.InRoom(); }, 5, pumpHost)) {
    std::fprintf(stderr, "the host's room did not open\n");
    return 1;
  }
  RoomServer a(rs);
  if (!a.Start()) return 1;
  a.RunOnThread();
  Until([&] { return a.metrics().directoryUp; }, 5, pumpHost);
  std::thread hostPump([&] {
    while (b.running() && host.IsConnected()) {
      pumpHost();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  uint64_t wrong = 0;
  Percentiles direct = Of(Joins(b.ports().front(), b.ports().front(), joins, &wrong));
  Percentiles redirected = Of(Joins(a.ports().front(), b.ports().front(), joins, &wrong));
  host.Disconnect();
  hostPump.join();
  std::printf("join on loopback, %d joins each (ms): seat on the same server p50 %.2f p99 %.2f max %.2f; "
              "redirected to another server p50 %.2f p99 %.2f max %.2f\n",
              joins, direct.p50, direct.p99, direct.max, redirected.p50, redirected.p99, redirected.max);
  std::printf("time a redirect adds to a join: p50 %.2f ms, p99 %.2f ms (goal <= 5 ms at p99)%s\n",
              redirected.p50 - direct.p50, redirected.p99 - direct.p99,
              wrong ? " — some joins did not end on the room's server" : "");
  bench::Figure("fleet: time a redirect adds to a join, p99", redirected.p99 - direct.p99, "ms", bench::Goal::AtMost,
                5);
  a.Stop();
  b.Stop();
  return 0;
}
