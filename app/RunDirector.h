#pragma once
// Watches a run from the outside: hands the menu and the local racer to their autopilots, prints
// what the menu does, a progress line every five game seconds of a race, the final table when
// the race scene ends and what the menu paid for it, stops the run once the asked number of races
// has been raced and paid, and writes the JSON report.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "engine/core/WorldSystem.h"

namespace rr {

class World;
class GameManager;

class RunDirector : public WorldSystem {
 public:
  RunDirector(World& world, const AppOptions& options);
  int Priority() const override { return 1000; }
  void SceneLoaded() override;
  void FrameEnd() override;

  int racesDone() const { return racesDone_; }
  // Why a headless run had to stop (the game server cannot be reached or refused us); empty if it
  // did not.
  const std::string& failure() const { return failure_; }
  void WriteReport() const;
  // Frame cost: wall time of the world's Tick, measured by the app.
  void AddFrameCost(double ms);

 private:
  struct Racer {
    std::string nick, skin;
    bool bot = false, local = false;
    double finishTime = -1;  // s after "GO!", -1: not across the line
    int order = 0;           // crossing order on this device, 0: none
    int knockDowns = 0, punchesLanded = 0, falls = 0, respawns = 0, climbs = 0;  // as this device saw them
  };
  void TrackRace();
  void TrackMenu();
  void WatchConnection();
  void EndRace();
  // Coins, stars, experience and level as the profile file holds them now (null if unreadable).
  static nlohmann::json SavedProfile();

  World& world_;
  AppOptions options_;
  GameManager* gm_ = nullptr;
  std::vector<void*> racerKeys_;
  std::vector<Racer> racers_;
  int crossings_ = 0;
  bool timedOutSeen_ = false, timedOut_ = false;
  double nextProgress_ = 0;
  std::string stage_;
  std::optional<int32_t> raceStartMs_;  // the room's race start time (server ms)
  int joinOrder_ = 0;                   // this client's place in the order the room was joined
  bool straightToRace_ = false;         // --scene 01: press play once, at the first visit
  std::string nickname_;                // what the menu autopilot types when asked
  int menuVisits_ = 0, plays_ = 0, connectionErrors_ = 0;
  bool menuWaiting_ = false, menuError_ = false;
  bool payoutPending_ = false;  // this menu visit has still to pay the last race
  bool quitWhenPaid_ = false;   // the asked races are done: end once the last one is paid
  int racesDone_ = 0;
  nlohmann::json races_ = nlohmann::json::array();
  double frameMsTotal_ = 0, frameMsMax_ = 0;
  long long frames_ = 0;
  std::string failure_;
};

}  // namespace rr
