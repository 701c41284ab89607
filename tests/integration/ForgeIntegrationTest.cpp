// The forged client against a real room server during a real race: three headless autoplay
// clients race while ruckus-forge tries every breach of the server's rules and floods it. Nothing
// gets through, the race ends normally on all three, and a player who comes afterwards plays a
// race of their own. Every process is separate; five times faster than real time, bounded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/integration/ProcessHarness.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace rr::test;

constexpr const char* kForgeSpeed = "5";
constexpr auto kForgeLimit = std::chrono::seconds(150);

struct Racer {
  fs::path data;
  pid_t pid = -1;
};

Racer StartRacer(const fs::path& dir, const std::string& name, const std::string& port, int seed) {
  Racer r{dir / name};
  fs::create_directories(r.data);
  r.pid = Spawn({BinDir() + "/ruckus", "--headless", "--autoplay", "--races", "1", "--speed", kForgeSpeed, "--server",
                 "127.0.0.1:" + port, "--seed", std::to_string(seed), "--data-dir", r.data.string(), "--report",
                 (r.data / "report.json").string()},
                (r.data / "client.log").string());
  return r;
}

// The racer ended by itself, cleanly, after one race of ten racers.
void ExpectRaced(const Racer& r, std::chrono::steady_clock::time_point deadline) {
  const int status = WaitUntil(r.pid, deadline);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << r.data.filename() << " did not end cleanly (status " << status << "):\n" << ReadFile(r.data / "client.log");
  Json report = Json::parse(ReadFile(r.data / "report.json"));
  ASSERT_EQ(report["races"].size(), 1u) << ReadFile(r.data / "client.log");
  EXPECT_EQ(report["races"][0]["racers"].size(), 10u) << r.data.filename();
  const int place = report["races"][0]["localPlace"].get<int>();
  EXPECT_TRUE(place == -1 || (place >= 1 && place <= 10)) << place;
}

TEST(ForgeIntegration, NothingGetsThroughDuringARaceAndAPlayerStillPlaysAfterwards) {
  const fs::path dir = fs::temp_directory_path() / ("rr_forge_" + std::to_string(getpid()));
  fs::create_directories(dir);
  setenv("RUCKUS_SERVER_PASSWORD", "forge-secret", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto deadline = std::chrono::steady_clock::now() + kForgeLimit;

  const std::string port = std::to_string(FreeUdpPort()), health = std::to_string(FreeTcpPort());
  // A shorter time to authenticate than the default, so that the silent peers' wait stays short.
  pid_t server = Spawn({BinDir() + "/ruckus-server", "--port", port, "--clock-rate", kForgeSpeed, "--health-port",
                        health, "--auth-timeout-ms", "2000"},
                       (dir / "server.log").string());
  ASSERT_GT(server, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  std::vector<Racer> racers;
  for (int i = 0; i < 3; ++i) {
    racers.push_back(StartRacer(dir, "client" + std::to_string(i), port, 300 + i));
    ASSERT_GT(racers.back().pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  // It waits for the race to load, joins its room and tries everything while it runs.
  const fs::path forgeLog = dir / "forge.log";
  pid_t forge = Spawn({BinDir() + "/ruckus-forge", "--server", "127.0.0.1:" + port, "--health", "127.0.0.1:" + health,
                       "--auth-timeout-ms", "2000", "--race-wait", "60"},
                      forgeLog.string());
  ASSERT_GT(forge, 0);
  const int forgeStatus = WaitUntil(forge, deadline);
  const std::string out = ReadFile(forgeLog);
  EXPECT_TRUE(WIFEXITED(forgeStatus) && WEXITSTATUS(forgeStatus) == 0) << "status " << forgeStatus << ":\n" << out;
  EXPECT_NE(out.find(" 0 breached, 0 skipped"), std::string::npos) << out;
  EXPECT_EQ(out.find("forge: breached"), std::string::npos) << out;

  for (const Racer& r : racers) ExpectRaced(r, deadline);
  // The room of that race has closed; a newcomer makes a room of its own and races bots.
  const Racer after = StartRacer(dir, "after", port, 400);
  ASSERT_GT(after.pid, 0);
  ExpectRaced(after, deadline);

  kill(server, SIGTERM);
  WaitUntil(server, std::chrono::steady_clock::now() + std::chrono::seconds(5));
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
