// The fleet's directory against a Redis of the test's own: seats reserved atomically across
// servers, matchmaking's preference, expiry of dead servers and of unused reservations, room
// placement and draining.
#include <gtest/gtest.h>

#include <optional>

#include "server/RedisDirectory.h"
#include "tests/support/RedisProcess.h"

namespace rr {
namespace {

class RedisDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!redis_.running()) GTEST_SKIP() << "redis-server is not installed";
    settings_ = *RedisDirectorySettings::FromUrl(redis_.url());
    settings_.heartbeatMs = 100;
    settings_.expiryMs = 400;
  }

  std::unique_ptr<RedisDirectory> Server(const std::string& id, int committed = 0) {
    DirectoryServer self{id, "127.0.0.1", static_cast<uint16_t>(7000 + servers_++), 100, 0, committed, false};
    auto d = std::make_unique<RedisDirectory>(settings_, self);
    EXPECT_TRUE(Until([&] { return d->available() && Listed(id); }));
    return d;
  }
  bool Listed(const std::string& id) {
    std::vector<ListedServer> servers;
    RedisDirectory::List(settings_, &servers, nullptr);
    for (auto& s : servers)
      if (s.id == id) return true;
    return false;
  }
  std::vector<ListedRoom> Rooms() {
    std::vector<ListedRoom> rooms;
    RedisDirectory::List(settings_, nullptr, &rooms);
    return rooms;
  }
  static bool Until(const std::function<bool()>& done, int ms = 3000) {
    for (int i = 0; i < ms / 5; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  static DirectoryRoom Room(const std::string& key, int seated, bool loaded = false, int places = 10) {
    DirectoryRoom r;
    r.key = key;
    r.id = 1;
    r.options = {"Room", static_cast<uint8_t>(places), true, true, true};
    r.gameVersion = "v1";
    r.seated = seated;
    r.raceLoaded = loaded;
    return r;
  }
  static Seat Find(RedisDirectory& d, const std::string& user = "Kemo1", const std::string& version = "v1") {
    std::optional<Seat> got;
    d.FindSeat({user, version}, [&](Seat s) { got = std::move(s); });
    Until([&] {
      d.Poll();
      return got.has_value();
    });
    return got.value_or(Seat{});
  }
  static Seat Place(RedisDirectory& d, const proto::CreateRoomMsg& o, const std::string& user = "Kemo1") {
    std::optional<Seat> got;
    d.PlaceRoom({user, "v1"}, o, [&](Seat s) { got = std::move(s); });
    Until([&] {
      d.Poll();
      return got.has_value();
    });
    return got.value_or(Seat{});
  }
  // Publishing is asynchronous: waits until the directory shows the room with that many seated.
  void Published(RedisDirectory& d, const DirectoryRoom& r) {
    d.Publish(r);
    EXPECT_TRUE(Until([&] {
      for (auto& l : Rooms())
        if (l.key == r.key && l.seated == r.seated && l.raceLoaded == r.raceLoaded) return true;
      return false;
    }));
  }

  test::RedisProcess redis_;
  RedisDirectorySettings settings_;
  int servers_ = 0;
};

TEST_F(RedisDirectoryTest, TheLastPlacesOfARoomGoOnceAcrossServers) {
  auto a = Server("srvA");
  auto b = Server("srvB");
  Published(*a, Room("srvA:1", 1));
  // Both servers ask for eight seats at once; the room has nine free.
  std::vector<Seat> seats;
  int answered = 0;
  for (int i = 0; i < 8; ++i)
    for (RedisDirectory* d : {a.get(), b.get()})
      d->FindSeat({"p" + std::to_string(i), "v1"}, [&](Seat s) {
        seats.push_back(std::move(s));
        ++answered;
      });
  ASSERT_TRUE(Until([&] {
    a->Poll();
    b->Poll();
    return answered == 16;
  }));
  int here = 0, there = 0, none = 0;
  for (auto& s : seats) {
    if (s.kind == Seat::Kind::Here) ++here;
    if (s.kind == Seat::Kind::There) {
      ++there;
      EXPECT_EQ(s.ticket.serverId, "srvA");
      EXPECT_EQ(s.port, 7000);
    }
    if (s.kind == Seat::Kind::None) ++none;
    if (s.kind != Seat::Kind::None) EXPECT_EQ(s.ticket.roomKey, "srvA:1");
  }
  EXPECT_EQ(here + there, 9);
  EXPECT_EQ(none, 7);
  EXPECT_GT(there, 0);
}

TEST_F(RedisDirectoryTest, RoomsWaitingForTheirRaceFirstThenTheFullest) {
  auto a = Server("srvA");
  Published(*a, Room("srvA:1", 8, /*loaded=*/true));
  Published(*a, Room("srvA:2", 2));
  DirectoryRoom fuller = Room("srvA:3", 5);
  fuller.users = {"Kemo5", "Kemo6", "Kemo7", "Kemo8", "Kemo9"};
  Published(*a, fuller);
  DirectoryRoom old = Room("srvA:4", 9);
  old.gameVersion = "v0";
  Published(*a, old);
  EXPECT_EQ(Find(*a).ticket.roomKey, "srvA:3");
  // Never a second seat in a room the player sits in already.
  EXPECT_EQ(Find(*a, "Kemo7").ticket.roomKey, "srvA:2");
  EXPECT_EQ(Find(*a, "Kemo2", "v0").ticket.roomKey, "srvA:4");
  EXPECT_EQ(Find(*a, "Kemo3", "v2").kind, Seat::Kind::None);
}

TEST_F(RedisDirectoryTest, ADeadServersRoomsLeaveAtTheExpiry) {
  auto a = Server("srvA");
  {
    auto dead = Server("srvDead");
    Published(*dead, Room("srvDead:1", 3));
  }  // gone without a word, as after SIGKILL
  EXPECT_TRUE(Until([&] { return Rooms().empty() && !Listed("srvDead"); }, 2000));
  EXPECT_EQ(Find(*a).kind, Seat::Kind::None);
}

TEST_F(RedisDirectoryTest, AnUnusedReservationIsReleasedAtItsExpiry) {
  settings_.ticketMs = 1000;
  auto a = Server("srvA");
  Published(*a, Room("srvA:1", 1, false, 3));
  EXPECT_EQ(Find(*a, "p1").kind, Seat::Kind::Here);
  EXPECT_EQ(Find(*a, "p2").kind, Seat::Kind::Here);
  EXPECT_EQ(Find(*a, "p3").kind, Seat::Kind::None);
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  Seat late = Find(*a, "p4");
  ASSERT_EQ(late.kind, Seat::Kind::Here);
  // Taken up: the player sits down and the reservation stops counting, so it is not counted twice.
  a->Publish(Room("srvA:1", 2, false, 3), late.ticket.nonce);
  EXPECT_EQ(Find(*a, "p5").kind, Seat::Kind::Here);
  EXPECT_EQ(Find(*a, "p6").kind, Seat::Kind::None);
}

TEST_F(RedisDirectoryTest, NewRoomsGoToTheLeastLoadedServerAndPlayersTogetherMeetInOne) {
  auto busy = Server("srvBusy", 60);
  auto idle = Server("srvIdle", 0);
  const proto::CreateRoomMsg open{"Room", 10, true, true, true};
  Seat first = Place(*busy, open, "p1");
  ASSERT_EQ(first.kind, Seat::Kind::There);
  EXPECT_TRUE(first.newRoom);
  EXPECT_EQ(first.ticket.serverId, "srvIdle");
  // A second player who found nothing a moment ago joins that room rather than open another.
  Seat second = Place(*busy, open, "p2");
  EXPECT_EQ(second.ticket.roomKey, first.ticket.roomKey);
  EXPECT_FALSE(second.newRoom);
  // A private room is always a room of its own.
  Seat hidden = Place(*idle, {"Room", 10, false, true, true}, "p3");
  EXPECT_TRUE(hidden.newRoom);
  EXPECT_NE(hidden.ticket.roomKey, first.ticket.roomKey);
}

TEST_F(RedisDirectoryTest, ADrainingServerGetsNoPlayers) {
  auto a = Server("srvA");
  auto b = Server("srvB", 50);
  Published(*a, Room("srvA:1", 4));
  a->UpdateServer({"srvA", "127.0.0.1", 7000, 100, 0, 0, true});
  EXPECT_TRUE(Until([&] {
    std::vector<ListedServer> servers;
    RedisDirectory::List(settings_, &servers, nullptr);
    for (auto& s : servers)
      if (s.id == "srvA") return s.draining;
    return false;
  }));
  EXPECT_EQ(Find(*b).kind, Seat::Kind::None);
  Seat placed = Place(*a, {"Room", 10, true, true, true});
  EXPECT_EQ(placed.ticket.serverId, "srvB");
}

TEST(RedisDirectoryUnreachable, AnswersUnavailableAtOnce) {
  auto s = *RedisDirectorySettings::FromUrl("redis://127.0.0.1:" + std::to_string(test::FreeTcpPort()));
  RedisDirectory d(s, {"srvA", "127.0.0.1", 7000, 100, 0, 0, false});
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::optional<Seat> got;
  d.FindSeat({"p", "v1"}, [&](Seat seat) { got = seat; });
  ASSERT_TRUE(got);
  EXPECT_EQ(got->kind, Seat::Kind::Unavailable);
  EXPECT_FALSE(d.available());
}

TEST(RedisDirectorySettingsTest, Urls) {
  struct Case {
    const char* url;
    bool ok;
    const char* host;
    int port;
  } cases[] = {
      {"redis://10.0.0.5:6380", true, "10.0.0.5", 6380},
      {"redis://redis", true, "redis", 6379},
      {"redis://redis:", false, "", 0},
      {"redis://user:secret@redis:6379", false, "", 0},  // passwords have a setting of their own
      {"http://redis:6379", false, "", 0},
      {"redis://redis:99999", false, "", 0},
  };
  for (auto& c : cases) {
    auto s = RedisDirectorySettings::FromUrl(c.url);
    EXPECT_EQ(s.has_value(), c.ok) << c.url;
    if (s && c.ok) {
      EXPECT_EQ(s->host, c.host);
      EXPECT_EQ(s->port, c.port);
    }
  }
}

}  // namespace
}  // namespace rr
