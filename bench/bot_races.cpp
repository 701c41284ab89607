// Bots on the test course: twenty seeded races (the menu's matchmaking through the embedded
// server, nine bots and the autopilot), each run until every bot is across the line or the
// 120 s are up. Prints one row per race and the share of bot-races that finished in time.
//
//   build/bin/bench_bot_races [races] [first seed]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "bench/BenchFigures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/net/Network.h"
#include "game/GameTypes.h"
#include "game/character/PlayerMovement.h"
#include "game/menu/MenuAutopilot.h"
#include "game/race/Autopilot.h"
#include "game/race/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kFrame = 1.f / 60.f;

struct BotRecord {
  rr::PlayerMovement* motor;
  double finish = -1;  // s after "GO!"
};
}  // namespace

int main(int argc, char** argv) {
  using namespace rr;
  const int races = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const unsigned firstSeed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
  spdlog::set_level(std::getenv("RUCKUS_VERBOSE") ? spdlog::level::info : spdlog::level::err);
  char tmpl[] = "/tmp/rr_botraces_XXXXXX";
  Device::SetDataDir(mkdtemp(tmpl));
  Network::embeddedClockRate = 150;
  RegisterGameTypes();

  World world(WorldSettings{.seed = firstSeed});
  Network::System().settings.minServiceIntervalUs = 1000;
  world.LoadScene("Menu");

  std::printf("%-4s %-5s %-8s %-12s %-12s %-12s %-6s %-9s %-6s\n", "race", "seed", "bots in", "slowest bot",
              "bot punches", "knock-downs", "falls", "respawns", "climbs");
  int botRaces = 0, botFinishes = 0, botPunches = 0, racesAllIn = 0;
  for (int race = 0; race < races; ++race) {
    const unsigned seed = firstSeed + static_cast<unsigned>(race);
    GameManager* gm = nullptr;
    std::vector<BotRecord> bots;
    bool seeded = false, over = false;
    for (long frame = 0; frame < 60L * 400 && !over; ++frame) {
      world.Tick(kFrame);
      if (world.activeSceneName() == "Menu") MenuAutopilot::AddTo(world, "Bench");  // every visit brings a new menu
      if (!gm && world.activeSceneName() == "01")
        if (GameObject* g = world.Find("GameManager")) {
          gm = g->GetComponent<GameManager>();
          auto* pilot = g->AddComponent<Autopilot>();
          pilot->okDelay = 1e9f;  // the race goes on for the bots after the player is in
        }
      if (!gm) continue;
      if (!seeded) {
        Random::InitState(seed);
        seeded = true;
      }
      if (!gm->raceTimeStarted) continue;
      const double elapsed = Time::time - gm->startTime;
      if (bots.empty())
        for (PlayerMovement* m : world.FindObjectsOfType<PlayerMovement>())
          if (m->isBot) bots.push_back({m, -1});
      for (BotRecord& b : bots)
        if (b.finish < 0 && b.motor->isFinished && elapsed <= gm->raceTime) b.finish = elapsed;
      const bool allIn = !bots.empty() && std::all_of(bots.begin(), bots.end(), [](auto& b) { return b.finish >= 0; });
      over = allIn || elapsed > gm->raceTime + 1;
    }
    if (!gm || bots.empty()) {
      std::printf("race %d (seed %u): the race never started\n", race + 1, seed);
      return 1;
    }
    int in = 0, punches = 0, downs = 0, falls = 0, respawns = 0, climbs = 0;
    double slowest = 0;
    for (const BotRecord& b : bots) {
      in += b.finish >= 0;
      slowest = std::max(slowest, b.finish);
      punches += b.motor->stats.punchesLanded;
      downs += b.motor->stats.knockDowns;
      falls += b.motor->stats.falls;
      respawns += b.motor->stats.respawns;
      climbs += b.motor->stats.climbs;
    }
    // Where a bot that did not make it was left, and in what state: the first clue to a stuck one.
    for (const BotRecord& b : bots)
      if (b.finish < 0) {
        const Vector3 p = b.motor->transform().position();
        std::printf("     a bot not in: at (%.1f, %.1f, %.1f) speed %.1f foward %.1f pull %d grounded %d v (%.1f %.1f %.1f)%s%s%s, animation in %s\n", p.x, p.y, p.z, b.motor->Speed, b.motor->foward, b.motor->moveToNextPosition, b.motor->_isGrounded, b.motor->_body->velocity().x, b.motor->_body->velocity().y, b.motor->_body->velocity().z,
                    b.motor->canGetKnocked ? "" : ", down", b.motor->isClimbing ? ", climbing" : "",
                    b.motor->canRun ? ", running" : "", b.motor->anim ? b.motor->anim->GetCurrentStateName(0).c_str() : "-");
      }
    botRaces += static_cast<int>(bots.size());
    botFinishes += in;
    botPunches += punches;
    racesAllIn += in == static_cast<int>(bots.size());
    const std::string inText = std::to_string(in) + "/" + std::to_string(bots.size());
    char slow[32];
    if (in == static_cast<int>(bots.size())) std::snprintf(slow, sizeof slow, "%.1f s", slowest);
    else std::snprintf(slow, sizeof slow, "time up");
    std::printf("%-4d %-5u %-8s %-12s %-12d %-12d %-6d %-9d %-6d\n", race + 1, seed, inText.c_str(), slow, punches,
                downs, falls, respawns, climbs);
    std::fflush(stdout);
    gm->LeaveRace();
  }
  std::printf("bot_races: %d of %d bot-races reached the finish before time-up (%.1f %%); %d of %d races with every "
              "bot in; bots landed %d punches\n",
              botFinishes, botRaces, botRaces ? 100.0 * botFinishes / botRaces : 0.0, racesAllIn, races, botPunches);
  bench::Figure("bots: bot-races finished before time-up", botRaces ? 100.0 * botFinishes / botRaces : 0.0, "%",
                bench::Goal::AtLeast, 98);
  Network::LeaveRoom();
  return botRaces && botFinishes * 100 >= botRaces * 95 && botPunches > 0 ? 0 : 1;
}
