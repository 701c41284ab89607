// A real room server and two headless autoplay clients, each its own process, race on the cannon
// alley and the doors of the gym (--stage 6|2|0, written by the first client, which makes the
// room and is its host). The second client sees the host's pieces where the host made them, both
// see every door open and shut, and a ball the host fired knocks the second client's own racer
// down on the second client. Ten times faster than real time and bounded in time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/integration/ProcessHarness.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace rr::test;

TEST(CourseIntegration, TheSecondClientSeesTheHostsCourseAndIsKnockedDownByItsBalls) {
  constexpr int kClients = 2;
  constexpr const char* kRate = "10";
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(150);

  fs::path dir = fs::temp_directory_path() / ("rr_course_integration_" + std::to_string(getpid()));
  fs::create_directories(dir);
  setenv("RUCKUS_SERVER_PASSWORD", "integration-secret", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  const std::string port = std::to_string(FreeUdpPort());
  pid_t server = Spawn({BinDir() + "/ruckus-server", "--port", port, "--clock-rate", kRate}, (dir / "server.log").string());
  ASSERT_GT(server, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  std::vector<pid_t> clients;
  for (int i = 0; i < kClients; ++i) {
    fs::path data = dir / ("client" + std::to_string(i));
    fs::create_directories(data);
    clients.push_back(Spawn({BinDir() + "/ruckus", "--headless", "--autoplay", "--races", "1", "--speed", kRate,
                             "--server", "127.0.0.1:" + port, "--stage", "6|2|0", "--seed", std::to_string(300 + i),
                             "--data-dir", data.string(), "--report", (data / "report.json").string()},
                            (data / "client.log").string()));
    ASSERT_GT(clients.back(), 0);
    // The first makes the room (and writes the stage); the second finds it open.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  for (int i = 0; i < kClients; ++i) {
    const int status = WaitUntil(clients[static_cast<size_t>(i)], limit);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "client " << i << " did not end cleanly (status " << status << "):\n"
        << ReadFile(dir / ("client" + std::to_string(i)) / "client.log");
  }
  kill(server, SIGTERM);
  WaitUntil(server, std::chrono::steady_clock::now() + std::chrono::seconds(5));

  std::vector<json> races;
  for (int i = 0; i < kClients; ++i) {
    const fs::path data = dir / ("client" + std::to_string(i));
    json report = json::parse(ReadFile(data / "report.json"));
    ASSERT_EQ(report["races"].size(), 1u) << ReadFile(data / "client.log");
    races.push_back(report["races"][0]);
    EXPECT_EQ(races.back()["stage"], "6|2|0") << "client " << i;
  }
  const json &host = races[0], &guest = races[1];

  // Every piece the host made, except the balls in flight, stands at the same place on the guest.
  std::map<int, json> seen;
  for (const json& p : guest["course"]) seen[p["view"].get<int>()] = p;
  int doors = 0, opened[2] = {0, 0}, closed[2] = {0, 0};
  for (const json& p : host["course"]) {
    const std::string name = p["name"];
    if (name == "CannonBall") continue;
    SCOPED_TRACE(name + " " + std::to_string(p["view"].get<int>()));
    auto it = seen.find(p["view"].get<int>());
    ASSERT_NE(it, seen.end()) << "the guest never saw it";
    EXPECT_EQ(it->second["name"], name);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(it->second["at"][k].get<float>(), p["at"][k].get<float>(), 0.5f);
    if (name.rfind("Door_", 0) == 0) {
      ++doors;
      opened[0] += p["opened"].get<int>(), closed[0] += p["closed"].get<int>();
      opened[1] += it->second["opened"].get<int>(), closed[1] += it->second["closed"].get<int>();
    }
  }
  EXPECT_EQ(doors, 12) << "three rows of four doors";
  for (int i = 0; i < kClients; ++i) {
    EXPECT_GE(opened[i], doors) << "client " << i << ": every door opened";
    EXPECT_GE(closed[i], doors) << "client " << i << ": and shut again";
  }

  int guestBallDowns = 0;
  for (const json& r : guest["racers"])
    if (r["local"].get<bool>() && r["knockedDownBy"].contains("CannonBall"))
      guestBallDowns = r["knockedDownBy"]["CannonBall"].get<int>();
  EXPECT_GE(guestBallDowns, 1) << "the guest's own racer, knocked down by a ball the host fired:\n"
                               << ReadFile(dir / "client1" / "client.log");
  if (!HasFailure()) fs::remove_all(dir);  // kept to be read otherwise
}

}  // namespace
