#pragma once
// Watches a run from the outside: hands the menu and the local racer to their autopilots, prints
// what the menu does, a progress line every five game seconds of a race, the final table when
// the race scene ends and what the menu paid for it, stops the run once the asked number of races
// has been raced and paid, and writes the JSON report.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "engine/core/Math.h"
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
    std::map<std::string, int> knockedDownBy;  // by the course's pieces
    float largestJump = 0;  // m, of this device's copy of another's racer (NetworkTransform::largestJump)
    bool late = false;      // first seen after "GO!" here: a player who joined the running race
    // Where the racer was when this device became the room's host, and how far it went after.
    std::optional<float> zAtHandOver;
    float movedAfterHandOver = 0;  // m along the course
  };
  // A network object of the course seen during the race (an obstacle, a door, a cannon ball).
  struct CoursePiece {
    std::string name;
    float at[3] = {0, 0, 0};  // where this device first saw it
    int opened = 0, closed = 0;  // a door's opens and closes run here
  };
  static nlohmann::json Profile();
  void TrackRace();
  void TrackCourse();
  void TrackMenu();
  void WatchConnection();
  void EndRace();
  // Coins, stars, experience and level as the profile file holds them now (null if unreadable).
  static nlohmann::json SavedProfile();
  // The profile after the results of the last race were paid out, into that race's entry, with
  // what the results paid and the level after it.
  void RecordPayout();

  World& world_;
  AppOptions options_;
  GameManager* gm_ = nullptr;
  std::vector<void*> racerKeys_;
  std::vector<Racer> racers_;
  int crossings_ = 0;
  bool timedOutSeen_ = false, timedOut_ = false;
  double nextProgress_ = 0;
  std::string stage_;
  std::map<int, CoursePiece> course_;  // by view id
  std::optional<int32_t> raceStartMs_;  // the room's race start time (server ms)
  int joinOrder_ = 0;                   // this client's place in the order the room was joined
  // Rooms stay open while their race runs: this device came into a race already past its start
  // time, and the most racers that stood in the scene at once.
  bool joinedRunningRace_ = false;
  size_t mostRacersAtOnce_ = 0;
  bool straightToRace_ = false;         // --scene 01: press play once, at the first visit
  std::string nickname_;                // what the menu autopilot types when asked
  int menuVisits_ = 0, plays_ = 0, connectionErrors_ = 0;
  bool menuWaiting_ = false, menuError_ = false;
  // Of the race under way: the profile when it began, the countdown's start, host hand-overs, the
  // no-internet notice.
  nlohmann::json profileBefore_;
  std::optional<uint32_t> countdownServerMs_;
  std::optional<long long> countdownWallMs_;  // ms since the epoch: comparable between processes
  bool wasHost_ = false, becameHost_ = false;
  int hostChanges_ = 0;
  std::optional<double> handOverAt_;  // s after "GO!"
  // Room-owned objects other than bots (obstacles, doors, cannon balls, pick-ups), by view id: the
  // pose when this device took the room over, and whether it changed after that.
  struct RoomObject {
    Vector3 pos;
    Quaternion rot;
    bool moved = false;
  };
  std::map<int, RoomObject> roomObjects_;
  bool noInternetSeen_ = false, menuNoInternetSeen_ = false;
  // Of the menu visit after a race: whether its payout is recorded yet, and when the last visit
  // (the one that ends the run) began.
  bool payoutPending_ = false, resultsShown_ = false;
  std::optional<double> lastVisitAt_;
  int racesDone_ = 0;
  nlohmann::json races_ = nlohmann::json::array();
  double frameMsTotal_ = 0, frameMsMax_ = 0;
  long long frames_ = 0;
  std::string failure_;
};

}  // namespace rr
