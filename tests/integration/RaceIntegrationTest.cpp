// A real room server and three headless autoplay clients, each its own process, race together.
// Everything runs on loopback and ten times faster than real time; the test is bounded in time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/integration/ProcessHarness.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace rr::test;

// The checks below write out 10 racers and 7 bots, so they have to change together with this
// number.
constexpr int kClients = 3;
// The server gets this as --clock-rate and the clients as --speed; both must be the same for the
// two sides to run at one pace.
constexpr const char* kSpeed = "10";
constexpr auto kLimit = std::chrono::seconds(150);  // wall-clock bound for the whole race

TEST(RaceIntegration, ThreePlayersAndSevenBotsRaceThroughOneServer) {
  // The pid in the name keeps test runs going on at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("rr_integration_" + std::to_string(getpid()));
  fs::create_directories(dir);
  // These must be set before the first Spawn, because a child gets its environment when it starts.
  // The two SDL drivers need neither a display nor a sound device.
  setenv("RUCKUS_SERVER_PASSWORD", "integration-secret", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  const std::string port = std::to_string(FreeUdpPort());
  pid_t server = Spawn({BinDir() + "/ruckus-server", "--port", port, "--clock-rate", kSpeed},
                       (dir / "server.log").string());
  ASSERT_GT(server, 0);
  // A positive pid only says that the process was started, so the server gets a moment to come up
  // before the first client connects.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  std::vector<pid_t> clients;
  for (int i = 0; i < kClients; ++i) {
    fs::path data = dir / ("client" + std::to_string(i));
    fs::create_directories(data);
    // Each client has its own seed (100, 101, 102) and data directory, so they share no files.
    clients.push_back(Spawn({BinDir() + "/ruckus", "--headless", "--autoplay", "--races", "1", "--speed", kSpeed,
                             "--server", "127.0.0.1:" + port, "--seed", std::to_string(100 + i), "--data-dir",
                             data.string(), "--report", (data / "report.json").string()},
                            (data / "client.log").string()));
    ASSERT_GT(clients.back(), 0);
    // The first one creates the room; the others must find it open, well inside the 12 s wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }

  // One deadline covers all clients together. They run side by side, so waiting for them in turn
  // takes no longer than the slowest one.
  auto deadline = std::chrono::steady_clock::now() + kLimit;
  for (int i = 0; i < kClients; ++i) {
    int status = WaitUntil(clients[static_cast<size_t>(i)], deadline);
    fs::path log = dir / ("client" + std::to_string(i)) / "client.log";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "client " << i << " did not end cleanly (status " << status << "):\n" << ReadFile(log);
  }
  // The server does not stop by itself in this test, so it is told to once the clients are done,
  // and killed if it is still there after five seconds.
  kill(server, SIGTERM);
  WaitUntil(server, std::chrono::steady_clock::now() + std::chrono::seconds(5));

  std::set<std::string> stages;
  for (int i = 0; i < kClients; ++i) {
    fs::path data = dir / ("client" + std::to_string(i));
    Json report = Json::parse(ReadFile(data / "report.json"));
    // Fatal, because the lines below read race 0.
    ASSERT_EQ(report["races"].size(), 1u) << ReadFile(data / "client.log");
    const Json& race = report["races"][0];
    stages.insert(race["stage"].get<std::string>());
    const Json& racers = race["racers"];
    ASSERT_EQ(racers.size(), 10u) << "client " << i;
    int bots = 0, locals = 0, localPlace = 0;
    std::set<int> places;
    for (auto& r : racers) {
      bots += r["bot"].get<bool>();
      if (r["local"].get<bool>()) {
        ++locals;
        localPlace = r["place"].get<int>();
      }
      int p = r["place"].get<int>();
      // Racers without a finishing place are left out, so several of them may share a value.
      // Places from 1 up must be unique.
      if (p > 0) {
        EXPECT_TRUE(places.insert(p).second) << "place " << p << " given twice on client " << i;
        EXPECT_LE(p, 10);
      }
    }
    EXPECT_EQ(bots, 7) << "client " << i;
    EXPECT_EQ(locals, 1) << "client " << i;
    // The place this device handed to the menu is the one its own table shows (or -1: no finish).
    int handed = race["localPlace"].get<int>();
    EXPECT_TRUE(handed == -1 || (handed >= 1 && handed <= 10)) << handed;
    if (handed > 0) {
      EXPECT_EQ(handed, localPlace) << "client " << i;
    }
  }
  // Each client put its stage into the set, so a size of 1 means that all of them named the same
  // one.
  EXPECT_EQ(stages.size(), 1u) << "the clients raced different courses";
  // A failed ASSERT returns before this line, which leaves the logs of that run on disk.
  fs::remove_all(dir);
}

}  // namespace
