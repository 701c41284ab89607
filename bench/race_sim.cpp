// Headless simulation speed of a whole ten-racer race: the menu's matchmaking through the
// embedded server, the race scene with one autopilot player and nine bots, stepped at 60 Hz as
// fast as one core allows. Two races: the race course as the room picks it, then the busiest
// course there is (the gym's "everything" section in all three slots: every obstacle kind moving,
// cannons firing, glass tiles and pick-up points), with the pieces counted so the figure says
// what it covered. Prints the speed against real time and the CPU cost per frame.
//
//   build/bin/bench_race_sim [stage configuration of the race course, e.g. 7|4|9, or room for the room's own
//   draw; default: the hardest configuration] [race|gym: time only that one, for profiling]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "bench/BenchFigures.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/net/Network.h"
#include "game/GameTypes.h"
#include "game/character/PlayerMovement.h"
#include "game/character/Rigging.h"
#include "game/course/BreakGlass.h"
#include "game/course/Cannon.h"
#include "game/course/CollectableInstance.h"
#include "game/course/ObjetoMovil.h"
#include "game/course/Pendulum.h"
#include "game/course/Puerta.h"
#include "game/course/Rotate.h"
#include "game/course/Spiner.h"
#include "game/menu/MenuAutopilot.h"
#include "game/race/Autopilot.h"
#include "game/race/GameManager.h"
#include "game/race/NetworkManager.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;
// The gym's stage with every kind of piece in each of the three slots.
constexpr const char* kEveryKindStage = "10|10|10";
// The race stage's hardest configuration, from the balance run (`ruckus --balance`).
constexpr const char* kHardestStage = "6|3|2";
// The room's clock: game time, over both races.
double g_gameMs = 0;

struct Pieces {
  int moving = 0, cannons = 0, glass = 0, pickups = 0;
};

Pieces CountPieces(const rr::World& world) {
  using namespace rr;
  Pieces p;
  p.moving = static_cast<int>(world.FindObjectsOfType<ObjetoMovil>().size() + world.FindObjectsOfType<Puerta>().size() +
                              world.FindObjectsOfType<Spiner>().size() + world.FindObjectsOfType<Pendulum>().size() +
                              world.FindObjectsOfType<Rotate>().size());
  p.cannons = static_cast<int>(world.FindObjectsOfType<Cannon>().size());
  p.glass = static_cast<int>(world.FindObjectsOfType<BreakGlass>().size());
  p.pickups = static_cast<int>(world.FindObjectsOfType<CollectableInstance>().size());
  return p;
}

// Plays one race from the menu to the finish; false when it never started.
bool Race(const char* label, bool gym, const std::string& stage, const char* figureName, Pieces* seen) {
  using namespace rr;
  Templates::Substitute("course/RaceStage", gym ? "course/GymStage" : "");
  NetworkManager::stageOverride = stage;
  World world(WorldSettings{.seed = 42});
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
    g_gameMs += kFrame * 1000.0;
    Network::SetGameClockMs(g_gameMs);
    if (!gm && world.activeSceneName() == "01") {
      if (GameObject* g = world.Find("GameManager")) {
        gm = g->GetComponent<GameManager>();
        g->AddComponent<Autopilot>();
      }
    }
    if (gm && gm->raceTimeStarted && !racing) {
      racing = true;
      raceStart = Clock::now();
      if (seen) *seen = CountPieces(world);
    }
    if (racing) {
      raceFrames.push_back(ms);
      raceGame += kFrame;
      if (gm->finished) break;
    }
  }
  if (!racing || raceFrames.empty()) {
    std::printf("race_sim (%s): the race never started\n", label);
    Network::LeaveRoom();
    return false;
  }
  double wall = std::chrono::duration<double>(Clock::now() - raceStart).count();
  std::sort(raceFrames.begin(), raceFrames.end());
  double sum = 0;
  for (double f : raceFrames) sum += f;
  std::printf("race_sim (%s): %.1f s of racing (10 racers) in %.3f s of wall time: %.0fx real time\n", label, raceGame,
              wall, raceGame / wall);
  std::printf("race_sim (%s): per 60 Hz frame (game logic + physics + animation): mean %.3f ms, p50 %.3f ms, p99 %.3f ms\n",
              label, sum / raceFrames.size(), raceFrames[raceFrames.size() / 2], raceFrames[raceFrames.size() * 99 / 100]);
  bench::Figure(std::string("headless race speed, ") + figureName + " (ten racers, one core)", raceGame / wall,
                "x real time", bench::Goal::AtLeast, 300);
  bench::Figure(std::string("race frame CPU, ") + figureName + ": logic + physics + animation, mean",
                sum / raceFrames.size(), "ms", bench::Goal::AtMost, 0.5);
  // What the racers did to each other on the way: the combat the frames above paid for.
  int punches = 0, downs = 0, climbs = 0, bones = 0;
  for (PlayerMovement* m : world.FindObjectsOfType<PlayerMovement>()) {
    punches += m->stats.punchesLanded;
    downs += m->stats.knockDowns;
    climbs += m->stats.climbs;
    if (m->rigging) bones += static_cast<int>(m->rigging->boneRB.size());
  }
  std::printf("race_sim (%s): combat: %d punches landed, %d knock-downs, %d climbs, %d rag-doll bones\n", label, punches,
              downs, climbs, bones);
  Network::LeaveRoom();
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  using namespace rr;
  spdlog::set_level(std::getenv("RUCKUS_VERBOSE") ? spdlog::level::info : spdlog::level::err);
  char tmpl[] = "/tmp/rr_bench_XXXXXX";
  Device::SetDataDir(mkdtemp(tmpl));
  // The room runs on the game's clock: its waits pass as fast as the frames do, and the client
  // sends its 20 Hz state per second of racing however fast the race runs here (a faster server
  // clock would make the figure pay for more or fewer sends than a real race as the speed moved).
  Network::RunOnGameClock();
  RegisterGameTypes();

  // The race course to time: by default the hardest configuration there is (the balance table's
  // section with the longest p90 of bot times in each slot); "room" lets the room draw one.
  std::string raceStage = argc > 1 ? argv[1] : kHardestStage;
  if (raceStage == "room") raceStage.clear();
  const std::string only = argc > 2 ? argv[2] : "";
  if (!only.empty() && only != "race" && only != "gym") {
    std::fprintf(stderr, "usage: bench_race_sim [stage|room] [race|gym]\n");
    return 2;
  }
  if (only != "gym") {
    std::printf("race_sim (race course): stage %s\n", raceStage.empty() ? "drawn by the room" : raceStage.c_str());
    if (!Race("race course", false, raceStage, "race course", nullptr)) return 1;
  }
  if (only == "race") return 0;
  Pieces p;
  if (!Race("every kind", true, kEveryKindStage, "every obstacle kind", &p)) return 1;
  std::printf("race_sim (every kind): %d moving obstacles, %d cannons, %d glass tiles, %d pick-up points\n", p.moving,
              p.cannons, p.glass, p.pickups);
  // The figure stands for a course at least this busy; a course that has lost pieces says so.
  if (p.moving < 40 || p.cannons < 4 || p.glass < 20 || p.pickups < 30) {
    std::printf("race_sim (every kind): the course is not busy enough for its figure (wants 40, 4, 20, 30)\n");
    return 1;
  }
  return 0;
}
