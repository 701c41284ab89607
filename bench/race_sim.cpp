// Headless simulation speed of a whole ten-racer race: the menu's matchmaking through the
// embedded server, the race scene with one autopilot player and nine bots, stepped at 60 Hz as
// fast as one core allows. Prints the speed against real time and the CPU cost per frame.
//
//   build/bin/bench_race_sim [stage configuration, e.g. 7|4|9; default: the room's own draw]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <spdlog/spdlog.h>

#include "bench/BenchFigures.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/net/Network.h"
#include "game/GameTypes.h"
#include "game/character/PlayerMovement.h"
#include "game/character/Rigging.h"
#include "game/menu/MenuAutopilot.h"
#include "game/race/Autopilot.h"
#include "game/race/GameManager.h"
#include "game/race/NetworkManager.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;
}  // namespace

int main(int argc, char** argv) {
  using namespace rr;
  // The course to time: the balance table names the hardest configuration.
  if (argc > 1) NetworkManager::stageOverride = argv[1];
  spdlog::set_level(std::getenv("RUCKUS_VERBOSE") ? spdlog::level::info : spdlog::level::err);
  char tmpl[] = "/tmp/rr_bench_XXXXXX";
  Device::SetDataDir(mkdtemp(tmpl));
  // The room's waits are in server time; a fast server clock lets them pass while the world
  // itself runs unpaced.
  Network::embeddedClockRate = 150;  // about the speed the race runs at here, so the client sends its 20 Hz state as in a real race
  RegisterGameTypes();

  World world(WorldSettings{.seed = 42});
  Network::System().settings.minServiceIntervalUs = 1000;
  world.LoadScene("Menu");
  MenuAutopilot::AddTo(world, "Bench");
  GameManager* gm = nullptr;
  std::vector<double> raceFrames;
  double raceGame = 0;
  auto raceStart = Clock::now();
  bool racing = false;
  for (long frame = 0; frame < 60L * 600; ++frame) {
    auto t0 = Clock::now();
    world.Tick(kFrame);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (!gm && world.activeSceneName() == "01") {
      if (GameObject* g = world.Find("GameManager")) {
        gm = g->GetComponent<GameManager>();
        g->AddComponent<Autopilot>();
      }
    }
    if (gm && gm->raceTimeStarted && !racing) {
      racing = true;
      raceStart = Clock::now();
    }
    if (racing) {
      raceFrames.push_back(ms);
      raceGame += kFrame;
      if (gm->finished) break;
    }
  }
  if (!racing || raceFrames.empty()) {
    std::printf("race_sim: the race never started\n");
    return 1;
  }
  double wall = std::chrono::duration<double>(Clock::now() - raceStart).count();
  std::sort(raceFrames.begin(), raceFrames.end());
  double sum = 0;
  for (double f : raceFrames) sum += f;
  std::printf("race_sim: stage %s\n", NetworkManager::stageOverride.empty() ? "drawn by the room" : NetworkManager::stageOverride.c_str());
  std::printf("race_sim: %.1f s of racing (10 racers) in %.3f s of wall time: %.0fx real time\n", raceGame, wall,
              raceGame / wall);
  std::printf("race_sim: per 60 Hz frame (game logic + physics + animation): mean %.3f ms, p50 %.3f ms, p99 %.3f ms\n",
              sum / raceFrames.size(), raceFrames[raceFrames.size() / 2], raceFrames[raceFrames.size() * 99 / 100]);
  bench::Figure("headless race speed (ten racers, one core)", raceGame / wall, "x real time", bench::Goal::AtLeast,
                300);
  bench::Figure("race frame CPU: logic + physics + animation, mean", sum / raceFrames.size(), "ms",
                bench::Goal::AtMost, 0.5);
  // What the racers did to each other on the way: the combat the frames above paid for.
  int punches = 0, downs = 0, climbs = 0, bones = 0;
  for (PlayerMovement* m : world.FindObjectsOfType<PlayerMovement>()) {
    punches += m->stats.punchesLanded;
    downs += m->stats.knockDowns;
    climbs += m->stats.climbs;
    if (m->rigging) bones += static_cast<int>(m->rigging->boneRB.size());
  }
  std::printf("race_sim: combat: %d punches landed, %d knock-downs, %d climbs, %d rag-doll bones\n", punches, downs,
              climbs, bones);
  Network::LeaveRoom();
  return 0;
}
