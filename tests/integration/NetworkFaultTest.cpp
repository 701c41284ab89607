// Races over bad networks, on links the test makes itself between network namespaces (NetLab.h):
// one player loses 5 % of its datagrams each way, one sits behind 100 ms ± 30 ms each way, one has
// a clean link; and a player whose network goes away for 3 s in the middle of a race. Needs root
// for the namespaces, and skips saying so without it.
//
// RUCKUS_FAULT_RATE sets how much faster than real time they run (2 by default, so they fit in
// the test suite; `make soak` runs them at 1), RUCKUS_FAULT_RACES how many rounds the lossy and
// slow room plays (1; `make soak`: 3).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "tests/integration/GameRun.h"
#include "tests/integration/NetLab.h"

namespace {

using namespace rr::test;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

std::string EnvOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

TEST(NetworkFaults, ARoomOverLossyAndSlowLinksRacesSmoothly) {
  GameRun run("net_faults");
  run.rate = EnvOr("RUCKUS_FAULT_RATE", "2");
  const int races = std::stoi(EnvOr("RUCKUS_FAULT_RACES", "1"));
  NetLab lab(run.dir);
  if (!lab.Available()) GTEST_SKIP() << "no network namespaces: " << lab.why();
  std::vector<NetLab::Client> links(3);
  ASSERT_TRUE(lab.AddVethClient(1, 5, links[0])) << lab.why();
  ASSERT_TRUE(lab.AddDelayedClient(2, "100+30", links[1])) << lab.why();
  ASSERT_TRUE(lab.AddVethClient(3, 0, links[2])) << lab.why();
  const char* what[] = {"5 % loss", "100 ms +- 30 ms", "clean"};

  ASSERT_TRUE(run.StartServer(lab.InServer(), "0.0.0.0"));
  for (const NetLab::Client& c : links) {
    run.StartClient(races, c.Prefix(), c.serverAddress);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the first one makes the room
  }
  const int rate = std::stoi(run.rate);
  ASSERT_TRUE(run.WaitClients(Clock::now() + std::chrono::seconds(60 + races * 200 / rate)));
  run.StopServer();

  std::vector<Json> reports;
  for (size_t i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(std::string("client ") + std::to_string(i) + " (" + what[i] + "):\n" + run.ClientLog(i));
    reports.push_back(run.Report(i));
    ASSERT_EQ(reports.back()["races"].size(), static_cast<size_t>(races));
    EXPECT_EQ(GameRun::ErrorLines(run.ClientLog(i)), std::vector<std::string>{});
  }
  for (int r = 0; r < races; ++r) {
    SCOPED_TRACE("race " + std::to_string(r + 1));
    std::set<std::string> stages;
    long long first = 0, last = 0;
    for (size_t i = 0; i < links.size(); ++i) {
      SCOPED_TRACE(std::string("client ") + std::to_string(i) + " (" + what[i] + ")");
      const Json& race = reports[i]["races"][static_cast<size_t>(r)];
      stages.insert(race["stage"].get<std::string>());
      ASSERT_EQ(race["racers"].size(), 10u);
      int players = 0;
      for (const Json& racer : race["racers"]) {
        players += !racer["bot"].get<bool>();
        // Whoever it is, another's racer is shown gliding, not leaping from state to state.
        if (!racer["local"].get<bool>()) {
          EXPECT_LE(racer["largestJump"].get<double>(), 0.5) << racer.dump();
        }
      }
      EXPECT_EQ(players, 3);
      // Every client counted down from the same moment: the room's start time on its own
      // estimate of the server's clock, compared here on the one clock all processes share.
      ASSERT_TRUE(race.contains("countdownWallMs")) << "the countdown never started";
      const long long at = race["countdownWallMs"];
      first = i == 0 ? at : std::min(first, at);
      last = i == 0 ? at : std::max(last, at);
    }
    EXPECT_EQ(stages.size(), 1u) << "the clients raced different courses";
    // ms of game time between the first and the last client's countdown.
    EXPECT_LE((last - first) * rate, 200) << "countdowns " << (last - first) << " ms of wall time apart";
  }
  EXPECT_EQ(GameRun::ErrorLines(run.ServerLog()), std::vector<std::string>{});
}

TEST(NetworkFaults, APlayerWhoseNetworkGoesForThreeSecondsIsToldAndPlaysOn) {
  GameRun run("net_gone");
  run.rate = "4";
  NetLab lab(run.dir);
  if (!lab.Available()) GTEST_SKIP() << "no network namespaces: " << lab.why();
  std::vector<NetLab::Client> links(2);
  ASSERT_TRUE(lab.AddVethClient(1, 0, links[0])) << lab.why();
  ASSERT_TRUE(lab.AddVethClient(2, 0, links[1])) << lab.why();
  ASSERT_TRUE(run.StartServer(lab.InServer(), "0.0.0.0"));
  for (const NetLab::Client& c : links) {
    run.StartClient(1, c.Prefix(), c.serverAddress);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  const auto deadline = Clock::now() + std::chrono::seconds(120);
  ASSERT_TRUE(run.WaitForLog(0, "race 1: clock 1:5", deadline)) << run.ClientLog(0);
  ASSERT_TRUE(lab.SetLink(links[0], false));
  std::this_thread::sleep_for(std::chrono::seconds(3));
  ASSERT_TRUE(lab.SetLink(links[0], true));
  ASSERT_TRUE(run.WaitClients(deadline));
  run.StopServer();

  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("client " + std::to_string(i) + ":\n" + run.ClientLog(i));
    const Json rep = run.Report(i);
    ASSERT_EQ(rep["races"].size(), 1u);
    const Json& race = rep["races"][0];
    EXPECT_EQ(race["noInternetSeen"].get<bool>(), i == 0);
    // Either it played on to a place, or it went back to the menu with -1; the menu came back.
    const int place = race["localPlace"];
    EXPECT_TRUE(place == -1 || (place >= 1 && place <= 10)) << place;
    EXPECT_EQ(rep["menu"]["visits"], 2);
    // The profile on disk is whole and is the one the menu showed last.
    const Json saved = run.Profile(i);
    ASSERT_TRUE(saved.contains("coins")) << "the profile did not survive";
    EXPECT_EQ(saved["playerNick"], rep["menu"]["nickname"]);
    for (const char* key : {"coins", "stars", "level", "exp"}) EXPECT_EQ(saved[key], race["profileAfter"][key]) << key;
    EXPECT_EQ(GameRun::ErrorLines(run.ClientLog(i)), std::vector<std::string>{});
  }
}

}  // namespace
