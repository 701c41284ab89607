// Three room servers and a Redis, each its own process, with game-like players pressing play
// against any of them: players meet in full rooms spread over the fleet; tickets hold; a killed
// server, a Redis restart and a drain leave everybody else racing. Bounded in time throughout.
#include "tests/fleet/FleetProcesses.h"

namespace rr::test {
namespace {

using T = NetEvent::Type;

#define REQUIRE_FLEET(f) \
  if (!(f).redis().running()) GTEST_SKIP() << "redis-server is not installed"; \
  ASSERT_TRUE((f).ready()) << "a server did not start:\n" << (f).Log((f).server(0)); \
  ASSERT_TRUE((f).Until([&] { return (f).Servers().size() == (f).serverCount(); }))

// Rooms still waiting for their race with some but not all places taken (reservations count).
int PartlyFilledWaitingRooms(const std::vector<ListedRoom>& rooms) {
  int n = 0;
  for (auto& r : rooms) {
    const int taken = r.seated + r.reserved;
    n += !r.raceLoaded && taken > 0 && taken < r.places;
  }
  return n;
}

// Presses play for `count` players in waves of `wave`, spread over the servers still running.
std::vector<Player*> Waves(Fleet& f, int count, int wave, const std::string& prefix) {
  std::vector<size_t> live;
  for (size_t i = 0; i < f.serverCount(); ++i)
    if (f.server(i).alive()) live.push_back(i);
  std::vector<Player*> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(&f.Press(live[static_cast<size_t>(i) % live.size()], prefix + std::to_string(i)));
    if ((i + 1) % wave == 0) f.Until([] { return false; }, 300);
  }
  return out;
}

bool AllInRoom(const std::vector<Player*>& ps) {
  for (Player* p : ps)
    if (!(*p)->InRoom()) return false;
  return true;
}

bool RoomsFull(Fleet& f, size_t rooms) {
  auto groups = f.RoomsOfPlayers();
  if (groups.size() != rooms) return false;
  for (auto& [key, ps] : groups)
    for (Player* p : ps)
      if ((*p)->CurrentRoom()->PlayerCount() != 10) return false;
  return true;
}

TEST(Fleet, FortyPlayersInWavesEndInFullRoomsSpreadOverTheServers) {
  Fleet f(3);
  REQUIRE_FLEET(f);
  int worst = 0;
  auto last = std::chrono::steady_clock::now();
  f.OnPump([&] {
    if (std::chrono::steady_clock::now() - last < std::chrono::milliseconds(20)) return;
    last = std::chrono::steady_clock::now();
    worst = std::max(worst, PartlyFilledWaitingRooms(f.Rooms()));
  });
  auto players = Waves(f, 40, 10, "Kemo");
  ASSERT_TRUE(f.Until([&] { return AllInRoom(players) && RoomsFull(f, 4); })) << f.Describe();
  EXPECT_LE(worst, 1) << "more than one partly filled room waited for players at once";

  std::set<uint16_t> servers;
  for (auto& [key, ps] : f.RoomsOfPlayers()) {
    EXPECT_EQ(ps.size(), 10u);
    servers.insert(key.first);
  }
  EXPECT_GE(servers.size(), 2u) << "every room went to one server";
  for (Player* p : players) {
    EXPECT_EQ(p->Count(T::Disconnected), 0u);
    EXPECT_EQ(p->Count(T::JoinedRoom), 1u);
  }
}

TEST(Fleet, ForgedExpiredOrReusedTicketsAreRefused) {
  Fleet f(3);
  REQUIRE_FLEET(f);
  Player& host = f.Press(0, "Host");
  ASSERT_TRUE(f.Until([&] { return host->InRoom(); }));
  const int holder = f.ServerIndexOf(host->serverPort());
  const size_t other = static_cast<size_t>(holder + 1) % f.serverCount();

  // A player who takes the redirect in hand instead of following it.
  NetClientSettings manual;
  manual.followRedirects = false;
  auto ticketFor = [&](Player& p) -> std::vector<uint8_t> {
    const size_t before = p.Count(T::Redirected);
    p->JoinRandomRoom();
    if (!f.Until([&] { return p.Count(T::Redirected) > before; })) return {};
    EXPECT_EQ(p.Last(T::Redirected)->viewId, host->serverPort());
    return p.Last(T::Redirected)->ticket;
  };
  Player& x = f.Connect(other, "Kemo7", manual);
  x.play = false;
  const std::vector<uint8_t> ticket = ticketFor(x);
  ASSERT_FALSE(ticket.empty());

  // The same user, on the server the ticket names.
  Player& same = f.Connect(static_cast<size_t>(holder), "Kemo7", manual);
  Player& stranger = f.Connect(static_cast<size_t>(holder), "Kemo8", manual);
  same.play = stranger.play = false;
  auto refused = [&](Player& p, const std::vector<uint8_t>& t) {
    const size_t before = p.Count(T::Refused);
    p->JoinWithTicket(t);
    return f.Until([&] { return p.Count(T::Refused) > before || p->InRoom(); }) && !p->InRoom();
  };
  std::vector<uint8_t> forged = ticket;
  forged[10] ^= 0x20;
  EXPECT_TRUE(refused(same, forged)) << "forged ticket";
  EXPECT_TRUE(refused(stranger, ticket)) << "another player's ticket";

  same->JoinWithTicket(ticket);
  ASSERT_TRUE(f.Until([&] { return same->InRoom(); }));
  EXPECT_EQ(same->CurrentRoom()->id, host->CurrentRoom()->id);
  same->LeaveRoom();
  ASSERT_TRUE(f.Until([&] { return same.Count(T::LeftRoom) == 1; }));
  EXPECT_TRUE(refused(same, ticket)) << "reused ticket";

  const std::vector<uint8_t> late = ticketFor(x);
  ASSERT_FALSE(late.empty());
  f.Until([] { return false; }, kTicketMs + 300);
  EXPECT_TRUE(refused(same, late)) << "expired ticket";

  EXPECT_EQ(f.Metric(f.server(static_cast<size_t>(holder)), "ruckus_tickets_refused_total"), 4);
}

TEST(Fleet, AKilledServerIsAvoidedAndItsTicketHoldersStillGetARoom) {
  Fleet f(3);
  REQUIRE_FLEET(f);
  auto first = Waves(f, 10, 10, "Kemo");
  ASSERT_TRUE(f.Until([&] { return AllInRoom(first) && RoomsFull(f, 1); }));
  const int doomed = f.ServerIndexOf(first[0]->client->serverPort());
  // Mid-race a player leaves, so that the doomed server's room is the one with a free place.
  ASSERT_TRUE(f.Until([&] { return first[0]->loadRequested; }));
  Player* leaver = nullptr;
  for (Player* p : first)
    if (!(*p)->IsMasterClient()) leaver = p;
  (*leaver)->LeaveRoom();
  ASSERT_TRUE(f.Until([&] { return leaver->Count(T::LeftRoom) == 1; }));

  NetClientSettings manual;
  manual.followRedirects = false;
  manual.hopTimeoutMs = 500;
  const size_t entry = static_cast<size_t>(doomed + 1) % f.serverCount();
  Player& holder = f.Connect(entry, "Kemo77", manual);
  holder.play = false;
  holder->JoinRandomRoom();
  ASSERT_TRUE(f.Until([&] { return holder.Count(T::Redirected) == 1; }));
  ASSERT_EQ(holder.Last(T::Redirected)->viewId, f.server(static_cast<size_t>(doomed)).port);

  std::string doomedId;
  for (auto& s : f.Servers())
    if (s.port == f.server(static_cast<size_t>(doomed)).port) doomedId = s.id;
  ASSERT_FALSE(doomedId.empty());
  f.Kill(f.server(static_cast<size_t>(doomed)));
  // It follows its ticket to the dead server, then keeps trying matchmaking like any player.
  const NetEvent redirect = *holder.Last(T::Redirected);
  holder.play = true;
  holder->FollowRedirect(redirect.text, static_cast<uint16_t>(redirect.viewId), redirect.ticket);
  ASSERT_TRUE(f.Until([&] { return holder->InRoom(); }));
  EXPECT_NE(f.ServerIndexOf(holder->serverPort()), doomed);
  EXPECT_EQ(holder.Count(T::Disconnected), 0u);

  // Once its entries have expired, nobody is sent there.
  ASSERT_TRUE(f.Until([&] {
    for (auto& s : f.Servers())
      if (s.id == doomedId) return false;
    for (auto& r : f.Rooms())
      if (r.serverId == doomedId) return false;
    return true;
  }, kExpiryMs + 3000));
  auto later = Waves(f, 10, 10, "Late");
  ASSERT_TRUE(f.Until([&] { return AllInRoom(later); }));
  for (Player* p : later) {
    EXPECT_NE(f.ServerIndexOf((*p)->serverPort()), doomed);
    EXPECT_EQ(p->Count(T::Disconnected), 0u);
  }
}

TEST(Fleet, ARedisRestartLeavesRacesAloneAndMatchmakingComesBack) {
  Fleet f(3);
  REQUIRE_FLEET(f);
  auto racers = Waves(f, 12, 12, "Kemo");
  ASSERT_TRUE(f.Until([&] { return AllInRoom(racers) && f.RoomsOfPlayers().size() == 2; }));
  ASSERT_TRUE(f.Until([&] {
    for (Player* p : racers)
      if (!p->loadRequested) return false;
    return true;
  }));
  const auto roomsBefore = f.Rooms().size();

  f.redis().Kill();
  // Meanwhile a server matches among its own rooms.
  Player& during = f.Press(0, "During");
  ASSERT_TRUE(f.Until([&] { return during->InRoom(); }));
  EXPECT_EQ(f.ServerIndexOf(during->serverPort()), 0);

  ASSERT_TRUE(f.redis().Start());
  const auto restarted = std::chrono::steady_clock::now();
  // Every server lists itself and its rooms again: matchmaking across the fleet is back.
  ASSERT_TRUE(f.Until([&] { return f.Servers().size() == 3 && f.Rooms().size() >= roomsBefore; }, 5000))
      << "the fleet was not listed again within 5 s";
  const double back = std::chrono::duration<double>(std::chrono::steady_clock::now() - restarted).count();
  std::printf("fleet listed again %.2f s after the Redis restart\n", back);

  // The races went on: nobody was dropped, and each room still relays what its host sends.
  for (Player* p : racers) {
    EXPECT_TRUE((*p)->InRoom());
    EXPECT_EQ(p->Count(T::Disconnected), 0u);
    EXPECT_EQ(p->Count(T::LeftRoom), 0u);
  }
  for (Player* p : racers)
    if ((*p)->IsMasterClient()) (*p)->SetRoomProperties({{"AFTER_RESTART", 1}});
  EXPECT_TRUE(f.Until([&] {
    for (Player* p : racers)
      if (!(*p)->CurrentRoom()->customProperties.count("AFTER_RESTART")) return false;
    return true;
  }));
  // With the room made during the outage gone again, a player pressing play on another server
  // is seated in the one room with a free place, across the fleet.
  during->LeaveRoom();
  ASSERT_TRUE(f.Until([&] { return f.Rooms().size() == 2; }));
  uint16_t roomWithPlace = 0;
  for (auto& [key, ps] : f.RoomsOfPlayers())
    if (ps.size() < 10) roomWithPlace = key.first;
  ASSERT_NE(roomWithPlace, 0);
  const size_t elsewhere = static_cast<size_t>(f.ServerIndexOf(roomWithPlace) + 1) % 3;
  Player& after = f.Press(elsewhere, "After");
  ASSERT_TRUE(f.Until([&] { return after->InRoom(); }));
  EXPECT_EQ(after->serverPort(), roomWithPlace);
  EXPECT_EQ(after.Count(T::JoinRandomFailed), 0u);
}

TEST(Fleet, SigtermDrains) {
  Fleet f(3);
  REQUIRE_FLEET(f);
  auto racers = Waves(f, 10, 10, "Kemo");
  ASSERT_TRUE(f.Until([&] { return AllInRoom(racers) && RoomsFull(f, 1); })) << f.Describe();
  const int draining = f.ServerIndexOf(racers[0]->client->serverPort());
  ServerProcess& d = f.server(static_cast<size_t>(draining));
  f.Terminate(d);
  ASSERT_TRUE(f.Until([&] {
    for (auto& s : f.Servers())
      if (s.port == d.port) return s.draining;
    return false;
  }));
  EXPECT_EQ(f.Get(d, "/healthz"), "200 draining\n");

  // It takes no new room: a player pressing play there is seated elsewhere.
  Player& newcomer = f.Press(static_cast<size_t>(draining), "New");
  ASSERT_TRUE(f.Until([&] { return newcomer->InRoom(); }));
  EXPECT_NE(newcomer->serverPort(), d.port);

  // The running race goes on until its players leave; then the server exits cleanly.
  f.Until([] { return false; }, 500);
  for (Player* p : racers) {
    EXPECT_TRUE((*p)->InRoom());
    EXPECT_EQ(p->Count(T::Disconnected), 0u);
    (*p)->LeaveRoom();
  }
  const int status = f.WaitExit(d, 10000);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << f.Log(d);
}

}  // namespace
}  // namespace rr::test

namespace rr::test {
namespace {

// The game itself, two headless autoplay processes entering the fleet through different servers
// at the same moment: they meet in one room (one of them sent there by a redirect, or by the
// fleet's create that joins a room still waiting) and race there, as after any join.
TEST(Fleet, TwoGamesEnteringThroughDifferentServersRaceInOneRoom) {
  Fleet f(2);
  REQUIRE_FLEET(f);
  const std::filesystem::path dir = f.scratch();
  auto game = [&](size_t server, int i) {
    const std::filesystem::path data = dir / ("game" + std::to_string(i));
    std::filesystem::create_directories(data);
    return f.Spawn({std::string(RUCKUS_BIN_DIR) + "/ruckus", "--headless", "--autoplay", "--races", "1", "--speed",
                    std::to_string(kClockRate), "--server", "127.0.0.1:" + std::to_string(f.server(server).port),
                    "--seed", std::to_string(200 + i), "--data-dir", data.string(), "--report",
                    (data / "report.json").string()},
                   data / "game.log");
  };
  const double redirectsBefore =
      f.Metric(f.server(0), "ruckus_redirects_total") + f.Metric(f.server(1), "ruckus_redirects_total");
  pid_t first = game(0, 0);
  pid_t second = game(1, 1);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);

  for (auto [pid, i] : {std::pair{first, 0}, std::pair{second, 1}}) {
    const int status = f.WaitChild(pid, 150000);
    const std::filesystem::path data = dir / ("game" + std::to_string(i));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "game " << i << ":\n" << f.Read(data / "game.log");
  }
  std::set<std::string> stages;
  for (int i = 0; i < 2; ++i) {
    const std::filesystem::path data = dir / ("game" + std::to_string(i));
    auto report = nlohmann::json::parse(f.Read(data / "report.json"));
    ASSERT_EQ(report["races"].size(), 1u) << f.Read(data / "game.log");
    const auto& race = report["races"][0];
    stages.insert(race["stage"].get<std::string>());
    int bots = 0;
    for (auto& r : race["racers"]) bots += r["bot"].get<bool>();
    EXPECT_EQ(race["racers"].size(), 10u) << "game " << i;
    EXPECT_EQ(bots, 8) << "game " << i << " did not race with the other game";
  }
  EXPECT_EQ(stages.size(), 1u) << "the games raced different courses";
  // Connected to different servers and raced in one room: one of them was sent to the other's.
  EXPECT_GE(f.Metric(f.server(0), "ruckus_redirects_total") + f.Metric(f.server(1), "ruckus_redirects_total"),
            redirectsBefore + 1);
}

}  // namespace
}  // namespace rr::test
