// Room servers of one fleet in this process, sharing a Redis of the test's own: a join made on
// one server sits down in a room of another, the client following the redirect by itself; a
// redirect to a server that has gone still ends in a room; without Redis a server matches among
// its own rooms.
#include <gtest/gtest.h>

#include "server/RedisDirectory.h"
#include "tests/engine/net/NetHarness.h"
#include "tests/support/RedisProcess.h"

namespace rr::test {
namespace {

using T = NetEvent::Type;

class FleetHarness {
 public:
  explicit FleetHarness(std::string directory) : directory_(std::move(directory)) {}

  RoomServer& AddServer() {
    RoomServerSettings s;
    s.password = kTestPassword;
    s.directory = directory_;
    s.fleetSecret = "fleet-test-secret";
    s.heartbeatMs = 100;
    s.directoryExpiryMs = 400;
    servers_.push_back(std::make_unique<RoomServer>(s));
    EXPECT_TRUE(servers_.back()->Start());
    return *servers_.back();
  }
  LoggedClient& Connected(RoomServer& server, const std::string& user, NetClientSettings cs = {}) {
    clients_.push_back(std::make_unique<LoggedClient>());
    LoggedClient& c = *clients_.back();
    c.client = std::make_unique<NetClient>(cs);
    EXPECT_TRUE(c->Connect("127.0.0.1", server.ports().front(), {user, kTestPassword, ""}, "v1"));
    EXPECT_TRUE(Until([&] { return c.Count(T::ConnectedToMaster) == 1; }));
    return c;
  }
  // Presses play as the game does: join at random, and create a room when none is found.
  bool Play(LoggedClient& c) {
    c->JoinRandomRoom();
    return Until([&] {
      if (c.Count(T::JoinRandomFailed) > 0 && c.Count(T::CreateRoomFailed) == 0 && c->state() == ClientState::ConnectedToMaster)
        c->CreateRoom("Room", {});
      return c->InRoom();
    }, 10000);
  }
  void Pump() {
    for (auto& s : servers_) s->Poll(0);
    for (auto& c : clients_) {
      c->client->Service();
      while (auto ev = c->client->NextEvent()) c->events.push_back(std::move(*ev));
    }
  }
  bool Until(const std::function<bool()>& done, int ms = 4000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      Pump();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return false;
  }
  bool AllListed(const RedisDirectorySettings& s, size_t n) {
    return Until([&] {
      std::vector<ListedServer> listed;
      RedisDirectory::List(s, &listed, nullptr);
      return listed.size() == n;
    });
  }

 private:
  std::string directory_;
  std::vector<std::unique_ptr<RoomServer>> servers_;
  std::vector<std::unique_ptr<LoggedClient>> clients_;
};

TEST(FleetRedirect, AJoinOnOneServerSitsDownInTheWaitingRoomOfAnother) {
  RedisProcess redis;
  if (!redis.running()) GTEST_SKIP() << "redis-server is not installed";
  FleetHarness h(redis.url());
  RoomServer& a = h.AddServer();
  RoomServer& b = h.AddServer();
  ASSERT_TRUE(h.AllListed(*RedisDirectorySettings::FromUrl(redis.url()), 2));

  auto& host = h.Connected(a, "Kemo1");
  ASSERT_TRUE(h.Play(host));
  RoomServer& holder = host->serverPort() == a.ports().front() ? a : b;
  RoomServer& other = &holder == &a ? b : a;

  auto& joiner = h.Connected(other, "Kemo2");
  const uint64_t redirectsBefore = other.metrics().redirects;
  ASSERT_TRUE(h.Play(joiner));
  EXPECT_EQ(joiner->serverPort(), holder.ports().front());
  EXPECT_EQ(joiner->CurrentRoom()->id, host->CurrentRoom()->id);
  EXPECT_EQ(joiner->CurrentRoom()->PlayerCount(), 2);
  // The game saw one connection and one join, nothing of the hop in between.
  EXPECT_EQ(joiner.Count(T::ConnectedToMaster), 1u);
  EXPECT_EQ(joiner.Count(T::JoinedRoom), 1u);
  EXPECT_EQ(joiner.Count(T::Disconnected), 0u);
  EXPECT_EQ(joiner.Count(T::JoinRandomFailed), 0u);
  EXPECT_EQ(other.metrics().redirects, redirectsBefore + 1);
  // The joiner's clock is the room's server's clock.
  EXPECT_NEAR(static_cast<double>(joiner->ServerTimestamp()), static_cast<double>(holder.ServerTime()), 50.0);
}

TEST(FleetRedirect, ARedirectToAServerThatHasGoneStillEndsInARoom) {
  RedisProcess redis;
  if (!redis.running()) GTEST_SKIP() << "redis-server is not installed";
  FleetHarness h(redis.url());
  RoomServer& a = h.AddServer();
  auto settings = *RedisDirectorySettings::FromUrl(redis.url());
  settings.heartbeatMs = 100;
  settings.expiryMs = 1000;
  // A server that lists a waiting room and then dies (nothing listens where it says it is).
  auto gone = std::make_unique<RedisDirectory>(
      settings, DirectoryServer{"srvGone", "127.0.0.1", static_cast<uint16_t>(FreeTcpPort()), 100, 0, 0, false});
  DirectoryRoom room;
  room.key = "srvGone:1";
  room.options = {"Room", 10, true, true, true};
  room.gameVersion = "v1";
  room.seated = 3;
  gone->Publish(room);
  ASSERT_TRUE(h.AllListed(settings, 2));
  NetClientSettings cs;
  cs.hopTimeoutMs = 500;
  auto& c = h.Connected(a, "Kemo1", cs);
  gone.reset();

  ASSERT_TRUE(h.Play(c));
  EXPECT_EQ(c->serverPort(), a.ports().front());
  EXPECT_GE(a.metrics().redirects, 1u);
  EXPECT_EQ(c.Count(T::Disconnected), 0u);
  EXPECT_EQ(c.Count(T::ConnectedToMaster), 1u);
}

TEST(FleetRedirect, WithoutRedisAServerMatchesAmongItsOwnRooms) {
  FleetHarness h("redis://127.0.0.1:" + std::to_string(FreeTcpPort()));
  RoomServer& a = h.AddServer();
  auto& first = h.Connected(a, "Kemo1");
  ASSERT_TRUE(h.Play(first));
  auto& second = h.Connected(a, "Kemo2");
  ASSERT_TRUE(h.Play(second));
  EXPECT_EQ(second->CurrentRoom()->id, first->CurrentRoom()->id);
  EXPECT_FALSE(a.metrics().directoryUp);
}

}  // namespace
}  // namespace rr::test
