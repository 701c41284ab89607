// The whole game as players meet it, through a real room server: three headless autoplay clients
// play menu → matchmaking → race → results three rounds in a row; and a room whose host's process
// is killed in the middle of a race. Ten times faster than real time, bounded in time. What they
// check holds for any course: it reads the clients' reports, profiles and logs only.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "tests/integration/GameRun.h"

namespace {

using namespace rr::test;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// What every race of every client must show, whatever the course: ten racers, one of them this
// client's, the players of the room among them, places that are a ranking, and the place handed to
// the menu matching the table.
void CheckRace(const Json& race, size_t client, int players) {
  SCOPED_TRACE("client " + std::to_string(client) + ", race " + std::to_string(race.value("race", 0)));
  const Json& racers = race["racers"];
  ASSERT_EQ(racers.size(), 10u);
  int bots = 0, locals = 0, localPlace = 0;
  std::set<int> places;
  for (const Json& r : racers) {
    bots += r["bot"].get<bool>();
    if (r["local"].get<bool>()) {
      ++locals;
      localPlace = r["place"];
    }
    const int p = r["place"];
    if (p > 0) {
      EXPECT_TRUE(places.insert(p).second) << "place " << p << " given twice";
      EXPECT_LE(p, 10);
    }
  }
  EXPECT_EQ(locals, 1);
  EXPECT_EQ(bots, 10 - players);
  const int handed = race["localPlace"];
  EXPECT_TRUE(handed == -1 || (handed >= 1 && handed <= 10)) << handed;
  if (handed > 0) {
    EXPECT_EQ(handed, localPlace);
  }
  // Places run 1, 2, 3 ... with no gap: every crossing seen here was counted once.
  int expect = 1;
  for (int p : places) EXPECT_EQ(p, expect++);
}

// The results popup pays by place, and nothing else changes the profile in the menu between the
// end of a race and the next play; with no popup in the menu (a place of -1) nothing is paid.
void CheckPayout(const Json& race, size_t client) {
  SCOPED_TRACE("client " + std::to_string(client) + ", race " + std::to_string(race.value("race", 0)));
  ASSERT_TRUE(race.contains("profileAfter")) << "the menu never paid the race out";
  const int place = race["localPlace"];
  const Json &end = race["profileAtEnd"], &after = race["profileAfter"];
  const bool shown = race.value("resultsShown", false);
  auto [coins, stars] = shown ? Payout(place) : std::pair{0, 0};
  if (place < 1) {
    EXPECT_FALSE(shown) << "a results popup for a race without a place";
  }
  EXPECT_EQ(after["coins"].get<int>() - end["coins"].get<int>(), coins) << "place " << place;
  EXPECT_EQ(after["stars"].get<int>() - end["stars"].get<int>(), stars) << "place " << place;
  // Experience only grows (a level-up turns it into a level).
  EXPECT_GE(after["level"].get<int>() * 100000 + after["exp"].get<int>(),
            end["level"].get<int>() * 100000 + end["exp"].get<int>());
}

TEST(WholeGame, ThreePlayersPlayThreeRoundsInARow) {
  constexpr int kPlayers = 3, kRounds = 3;
  GameRun run("whole_game");
  ASSERT_TRUE(run.StartServer());
  for (int i = 0; i < kPlayers; ++i) {
    run.StartClient(kRounds);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the first one makes the room
  }
  ASSERT_TRUE(run.WaitClients(Clock::now() + std::chrono::seconds(240)));
  run.StopServer();

  std::vector<Json> reports;
  std::set<std::string> nicks;
  for (size_t i = 0; i < kPlayers; ++i) {
    SCOPED_TRACE(run.ClientLog(i));
    reports.push_back(run.Report(i));
    const Json& rep = reports.back();
    ASSERT_EQ(rep["races"].size(), static_cast<size_t>(kRounds));
    EXPECT_EQ(rep["menu"]["visits"], kRounds + 1);
    EXPECT_EQ(rep["menu"]["connectionErrors"], 0);
    nicks.insert(rep["menu"]["nickname"].get<std::string>());
    for (const Json& race : rep["races"]) {
      CheckRace(race, i, kPlayers);
      CheckPayout(race, i);
    }
    // Nothing is lost between two rounds: the next race begins with the profile the menu left.
    for (size_t r = 1; r < kRounds; ++r)
      for (const char* key : {"coins", "stars", "level", "exp"})
        EXPECT_EQ(rep["races"][r]["profileBefore"][key], rep["races"][r - 1]["profileAfter"][key])
            << key << " before race " << r + 1;
    // And the file on disk is the profile the last menu visit showed.
    const Json saved = run.Profile(i);
    const Json& last = rep["races"].back()["profileAfter"];
    for (const char* key : {"coins", "stars", "level", "exp"}) EXPECT_EQ(saved[key], last[key]) << key;
    EXPECT_EQ(saved["playerNick"], rep["menu"]["nickname"]);
    EXPECT_EQ(GameRun::ErrorLines(run.ClientLog(i)), std::vector<std::string>{});
  }
  EXPECT_EQ(nicks.size(), static_cast<size_t>(kPlayers));
  EXPECT_EQ(GameRun::ErrorLines(run.ServerLog()), std::vector<std::string>{});

  // Every round the three met in one room: one course on every client, and each saw the others.
  for (size_t r = 0; r < kRounds; ++r) {
    SCOPED_TRACE("race " + std::to_string(r + 1));
    std::set<std::string> stages;
    for (size_t i = 0; i < kPlayers; ++i) {
      const Json& race = reports[i]["races"][r];
      stages.insert(race["stage"].get<std::string>());
      std::set<std::string> seen;
      for (const Json& racer : race["racers"])
        if (!racer["bot"].get<bool>()) seen.insert(racer["nick"].get<std::string>());
      EXPECT_EQ(seen, nicks);
    }
    EXPECT_EQ(stages.size(), 1u) << "the clients raced different courses";
    EXPECT_FALSE(stages.begin()->empty());
  }
}

// The room's host drives the bots (and every room-owned object); its process dies mid-race. The
// others' race goes on: one of them takes the room over, the bots keep running under it, and the
// race ends normally for both.
TEST(WholeGame, TheRoomGoesOnWhenItsHostIsKilledMidRace) {
  GameRun run("host_kill");
  // A killed process says nothing: the server learns of it when the peer times out, after
  // --peer-timeout of wall time (10 s by default). Four times faster than real time with a 3 s
  // timeout, the room is handed over some 12 s of game time after the kill, with most of the race
  // still to run under the new host.
  run.rate = "4";
  ASSERT_TRUE(run.StartServer({}, "127.0.0.1", {"--peer-timeout", "3000"}));
  for (int i = 0; i < 3; ++i) {
    run.StartClient(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  // The host says so on its progress lines; kill it some seconds into the race.
  const auto deadline = Clock::now() + std::chrono::seconds(150);
  size_t host = 99;
  while (host == 99 && Clock::now() < deadline) {
    for (size_t i = 0; i < 3; ++i)
      if (run.ClientLog(i).find("race 1: clock 1:4") != std::string::npos &&
          run.ClientLog(i).find(", room host") != std::string::npos)
        host = i;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_NE(host, 99u) << "no host was seen racing:\n" << run.ClientLog(0);
  kill(run.clients[host], SIGKILL);
  waitpid(run.clients[host], nullptr, 0);
  run.clients[host] = -1;

  ASSERT_TRUE(run.WaitClients(deadline));
  run.StopServer();
  // The first survivor to take the room over did so as the dead host's peer timed out; the other
  // may take it later, when the first leaves after its finish.
  std::optional<Json> firstHost;
  for (size_t i = 0; i < 3; ++i) {
    if (i == host) continue;
    SCOPED_TRACE(run.ClientLog(i));
    const Json rep = run.Report(i);
    ASSERT_EQ(rep["races"].size(), 1u);
    const Json& race = rep["races"][0];
    CheckRace(race, i, 3);  // the killed player's racer was seen before it went
    // The race ended as races end, by the finish line or the clock, and the menu came back.
    EXPECT_EQ(rep["menu"]["visits"], 2);
    EXPECT_EQ(GameRun::ErrorLines(run.ClientLog(i)), std::vector<std::string>{});
    if (race["becameHost"].get<bool>() && (!firstHost || race["handOverAt"] < (*firstHost)["handOverAt"]))
      firstHost = race;
  }
  ASSERT_TRUE(firstHost) << "nobody took the room over";
  EXPECT_GT((*firstHost)["handOverAt"].get<double>(), 0) << "taken over before the race began";
  // Under the new host every bot still runs (or had already crossed the line).
  for (const Json& r : (*firstHost)["racers"]) {
    if (!r["bot"].get<bool>()) continue;
    EXPECT_TRUE(r["place"].get<int>() > 0 || r.value("movedAfterHandOver", 0.f) > 10.f) << r.dump();
  }
  // And the room's machinery goes on under it: of the room-owned objects it saw after taking the
  // room over (obstacles, doors, cannon balls, pick-ups), some still move.
  if ((*firstHost)["roomObjectsAfterHandOver"].get<int>() > 0) {
    EXPECT_GT((*firstHost)["roomObjectsMovedAfterHandOver"].get<int>(), 0);
  }
  EXPECT_EQ(GameRun::ErrorLines(run.ServerLog()), std::vector<std::string>{});
}

}  // namespace
