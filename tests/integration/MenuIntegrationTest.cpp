// Two headless autoplay clients and a real room server, each its own process, play the whole
// loop twice: the menu (loading screen, nickname, play), one room for both, the race, and back to
// the menu, where the results pay out by place and level. Ten times faster than real time and
// bounded in time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/integration/ProcessHarness.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace rr::test;

TEST(MenuIntegration, TwoPlayersGoFromTheMenuToARaceAndBackTwice) {
  constexpr int kPlayers = 2, kRaces = 2;
  constexpr const char* kRate = "10";
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(170);

  fs::path dir = fs::temp_directory_path() / ("rr_menu_integration_" + std::to_string(getpid()));
  fs::create_directories(dir);
  setenv("RUCKUS_SERVER_PASSWORD", "integration-secret", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  const std::string port = std::to_string(FreeUdpPort());
  pid_t server = Spawn({BinDir() + "/ruckus-server", "--port", port, "--clock-rate", kRate}, (dir / "server.log").string());
  ASSERT_GT(server, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  std::vector<pid_t> clients;
  for (int i = 0; i < kPlayers; ++i) {
    fs::path data = dir / ("player" + std::to_string(i));
    fs::create_directories(data);
    // A player at level 1 with far more experience than its first levels ask: the level rises
    // one step with each paid race, not all at once.
    std::ofstream(data / "Variables.json") << R"({"playerNick": "Guest", "level": 1, "exp": 500, "coins": 0, "stars": 0})";
    clients.push_back(Spawn({BinDir() + "/ruckus", "--headless", "--autoplay", "--races", std::to_string(kRaces), "--speed",
                             kRate, "--server", "127.0.0.1:" + port, "--seed", std::to_string(200 + i), "--data-dir",
                             data.string(), "--report", (data / "report.json").string()},
                            (data / "client.log").string()));
    ASSERT_GT(clients.back(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  for (int i = 0; i < kPlayers; ++i) {
    int status = WaitUntil(clients[static_cast<size_t>(i)], limit);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "player " << i << " did not end cleanly (status " << status << "):\n"
        << ReadFile(dir / ("player" + std::to_string(i)) / "client.log");
  }
  kill(server, SIGTERM);
  WaitUntil(server, std::chrono::steady_clock::now() + std::chrono::seconds(5));

  std::vector<json> reports;
  std::vector<std::string> nicks;
  for (int i = 0; i < kPlayers; ++i) {
    fs::path data = dir / ("player" + std::to_string(i));
    SCOPED_TRACE(ReadFile(data / "client.log"));
    reports.push_back(json::parse(ReadFile(data / "report.json")));
    const json& menu = reports.back()["menu"];
    // The first visit, one after each race; the nickname was typed when the game asked.
    EXPECT_EQ(menu["visits"], kRaces + 1);
    EXPECT_EQ(menu["plays"], kRaces);
    EXPECT_EQ(menu["connectionErrors"], 0);
    const std::string nick = menu["nickname"];
    EXPECT_NE(nick, "Guest");
    EXPECT_FALSE(nick.empty());
    nicks.push_back(nick);
    // The profile on disk has it, saved by the play button.
    json profile = json::parse(ReadFile(data / "Variables.json"));
    EXPECT_EQ(profile["playerNick"], nick);
    ASSERT_EQ(reports.back()["races"].size(), static_cast<size_t>(kRaces));
  }
  EXPECT_NE(nicks[0], nicks[1]);

  // After each race the saved profile holds what the results paid for the player's place at the
  // level the player raced at, and nothing else; each paid race raises the level by one.
  for (int i = 0; i < kPlayers; ++i) {
    SCOPED_TRACE("player " + std::to_string(i));
    int paidRaces = 0, lastLevel = 1;
    for (const json& race : reports[static_cast<size_t>(i)]["races"]) {
      SCOPED_TRACE(race.dump());
      int place = -1;
      for (const json& racer : race["racers"])
        if (racer.value("local", false)) place = racer["place"];
      const json &before = race["savedBefore"], &after = race["saved"], &paid = race["payout"];
      ASSERT_TRUE(before.is_object() && after.is_object()) << "the profile file was unreadable";
      const int level = before["level"];
      const int factor = paid.value("doubled", false) ? 2 : 1;
      const bool pays = place >= 1 && place <= 10;
      EXPECT_EQ(paid["coins"], pays ? factor * (100 / place) : 0);
      EXPECT_EQ(paid["stars"], pays && place <= 3 ? 4 - place : 0);
      EXPECT_EQ(paid["exp"], pays ? factor * (level * 10 / place) : 0);
      for (const char* key : {"coins", "stars", "exp"})
        EXPECT_EQ(after[key].get<int>() - before[key].get<int>(), paid[key].get<int>()) << key;
      EXPECT_EQ(after["level"], pays ? level + 1 : level);
      EXPECT_EQ(race["level"], after["level"]);
      paidRaces += pays;
      lastLevel = after["level"];
    }
    EXPECT_EQ(lastLevel, 1 + paidRaces);
  }

  // Each race, both players were in the same room: one course, and each saw the other racing.
  for (int r = 0; r < kRaces; ++r) {
    SCOPED_TRACE("race " + std::to_string(r + 1));
    std::set<std::string> stages;
    for (int i = 0; i < kPlayers; ++i) {
      const json& race = reports[static_cast<size_t>(i)]["races"][static_cast<size_t>(r)];
      stages.insert(race["stage"].get<std::string>());
      ASSERT_EQ(race["racers"].size(), 10u);
      int bots = 0;
      std::set<std::string> players;
      for (auto& racer : race["racers"]) {
        if (racer["bot"].get<bool>()) ++bots;
        else players.insert(racer["nick"].get<std::string>());
      }
      EXPECT_EQ(bots, 10 - kPlayers);
      EXPECT_EQ(players, (std::set<std::string>{nicks[0], nicks[1]}));
    }
    EXPECT_EQ(stages.size(), 1u) << "the two players raced different courses";
  }
  fs::remove_all(dir);
}

}  // namespace
