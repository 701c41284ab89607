/*
 * Races the course's sections over and over and reports how passable each one is. Balance::Run has
 * two roles: without a job number it is the parent, which starts one copy of this program per
 * configuration, waits for them and builds a table; with a job number it is a child that races
 * that one configuration. The two share nothing but files in the output folder: a child writes its
 * progress, its results as JSON and its pictures, and the parent polls the first and reads the
 * second after all children have ended. Within a child, tallies gather numbers across all races,
 * while runners are made anew for each race.
 */
#include "app/Balance.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>
#include <stb_image_write.h>
#include <thread>

#include "app/AppOptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/character/PlayerMovement.h"
#include "game/course/BreakGlass.h"
#include "game/course/CintaMovimiento.h"
#include "game/course/HitCollider.h"
#include "game/course/Knocker.h"
#include "game/course/Push.h"
#include "game/course/RandomSection.h"
#include "game/course/Stage.h"
#include "game/menu/MenuAutopilot.h"
#include "game/common/SkinName.h"
#include "game/profile/Variables.h"
#include "game/race/Autopilot.h"
#include "game/race/GameManager.h"
#include "game/race/NetworkManager.h"

// Handed to posix_spawn so that the children inherit the parent's environment.
extern char** environ;

namespace rr {

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;
using BalanceClock = std::chrono::steady_clock;

constexpr float kFrame = 1.f / 60.f;
constexpr float kSlotLength = 110;         // m, entry to exit of every section
constexpr float kSectionTimeUp = 60;       // s in one section: twice a bot's budget, then the pass failed
constexpr float kStuckAfter = 10;          // s without moving kStuckRadius: stuck
constexpr float kStuckRadius = 2;          // m
constexpr float kPathEvery = 0.25f;        // s between two samples of a racer's path in the picture
constexpr int kMaxJobs = 4;                // the machine is shared
constexpr float kPictureHalfWidth = 32;    // m either side of the track's centre
constexpr float kPictureBefore = 4;        // m shown before the entry and after the exit
constexpr int kPixelsPerMetre = 4;

// The number of a mark goes into the JSON, so changing the order here changes what the numbers in
// result files mean.
enum class Mark { Fall, KnockDown, Stuck };

struct Event {
  Mark mark;
  // x is the world's x; only z is shifted, by the slot's origin, so 0 is the entry and 110 the
  // exit.
  float x, z;  // section frame
};

// One section as a child process raced it: every pass of every racer through it.
struct Tally {
  std::string name;
  // World z of the slot's entry, taken from the slot's transform in the first race that ran the
  // right course.
  float origin = 0;
  // An attempt is counted when a racer leaves the section or the race ends with it still inside; a
  // pass only if it left within kSectionTimeUp. So passes never exceed attempts.
  int botAttempts = 0, botPasses = 0, botFalls = 0, botDowns = 0, botStuck = 0;
  int pilotAttempts = 0, pilotPasses = 0;
  // Times of passes only: an attempt that ran out of time adds nothing here, so medians describe
  // the racers who got through.
  std::vector<float> botTimes, pilotTimes;
  // Holds the marks of bots and autopilot alike, whereas the fall, knock-down and stuck counters
  // above count bots only. The picture can therefore show more marks than the table counts.
  std::vector<Event> events;
  std::vector<std::pair<float, float>> path;
};

// One racer through one race: which sections it entered and left, and whether it is stuck now.
struct Runner {
  // Not owned: it points into the race scene, so a Runner must not be used once that race has been
  // left.
  PlayerMovement* motor = nullptr;
  bool bot = true;
  // -1 means not entered yet. The index is the tally's, which is why the tallies are cut to three.
  float entered[3] = {-1, -1, -1};  // s after "GO!"
  bool left[3] = {false, false, false};
  // The motor's own counters as last seen. A new fall or knock-down is noticed when the motor's
  // number is above this one.
  int falls = 0, downs = 0;
  // Where the racer last counted as moving, and when: it is stuck once it stays within
  // kStuckRadius of this point for longer than kStuckAfter.
  Vector3 anchor{0, 0, 0};
  float anchorTime = 0;
  bool stuck = false;
  Vector3 lastOnTrack{0, 0, 0};
  float nextSample = 0;
  bool home = false;  // across the finish line
};

// Slots are half-open, so a join belongs to the later one: with origins 0 and 110, z = 110 gives
// slot 1. Before the first slot, past the last or in a gap the result is -1, which callers must
// check before indexing.
int SlotOf(const std::vector<Tally>& tallies, float z) {
  for (size_t i = 0; i < tallies.size(); ++i)
    if (z >= tallies[i].origin && z < tallies[i].origin + kSlotLength) return static_cast<int>(i);
  return -1;
}

// Nearest rank, without interpolation: of 4 values the median is index ceil(0.5 * 4) - 1 = 1, the
// lower of the middle two. Takes a copy because it sorts. An empty list gives NaN, which Seconds
// prints as a dash.
float Percentile(std::vector<float> v, float p) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<float>(v.size())) - 1));
  return v[std::max<size_t>(0, i)];
}

// --- the picture ---------------------------------------------------------------------------------

// What is under each point of a section seen from above, read once from the course with rays.
struct Ground {
  enum Kind : uint8_t { Void, Floor, Glass, Belt, Hazard, Scenery, Water };
  // Both arrays are row-major with w * h entries; row 0 is the far end of the section, so racers
  // run up the picture.
  int w = 0, h = 0;
  std::vector<uint8_t> kind;
  std::vector<float> top;
};

// Casts at least one ray per pixel, 256 x 472 of them, so the race scene must still be loaded.
// Moving pieces are caught wherever they stand at that moment.
Ground ReadGround(float origin) {
  Ground g;
  g.w = static_cast<int>(2 * kPictureHalfWidth * kPixelsPerMetre);
  g.h = static_cast<int>((kSlotLength + 2 * kPictureBefore) * kPixelsPerMetre);
  g.kind.assign(static_cast<size_t>(g.w * g.h), Ground::Void);
  g.top.assign(static_cast<size_t>(g.w * g.h), 0);
  const unsigned ground = Layers::GetMask({"Ground"}), obstacle = Layers::GetMask({"Obstacle"}),
                 water = Layers::GetMask({"Water"});
  const unsigned solid = Layers::GetMask({"Default", "Ground", "Water", "Obstacle"});
  for (int py = 0; py < g.h; ++py)
    for (int px = 0; px < g.w; ++px) {
      // The half pixel aims the ray at the pixel's centre. For z, row 0 gives 110 + 4 - 0.125 =
      // 113.875 m past the origin.
      const float x = -kPictureHalfWidth + (static_cast<float>(px) + 0.5f) / kPixelsPerMetre;
      const float z = origin + kSlotLength + kPictureBefore - (static_cast<float>(py) + 0.5f) / kPixelsPerMetre;
      RaycastHit hit;
      // The ray covers heights from 40 down to -40. Where it hits nothing the pixel stays Void
      // with height 0.
      if (!Physics::Raycast({x, 40, z}, {0, -1, 0}, 80, solid, &hit) || !hit.collider) continue;
      const size_t i = static_cast<size_t>(py * g.w + px);
      GameObject& o = hit.collider->gameObject();
      const unsigned layer = 1u << o.layer;
      g.top[i] = hit.point.y;
      // The order decides: obstacle and water layers win over the rest, and glass and belts lie on
      // the Ground layer, so they have to be tested before the plain floor that is left over.
      if (layer & obstacle) g.kind[i] = Ground::Hazard;
      else if (layer & water) g.kind[i] = Ground::Water;
      else if (!(layer & ground)) g.kind[i] = Ground::Scenery;
      else if (o.GetComponentInParent<BreakGlass>()) g.kind[i] = Ground::Glass;
      else if (o.GetComponentInParent<CintaMovimiento>()) g.kind[i] = Ground::Belt;
      else g.kind[i] = Ground::Floor;
      // Knock pads and the like are triggers lying on the floor: a second look that sees them.
      RaycastHit zone;
      // A trigger counts only if it lies no more than 5 cm below the solid surface already found;
      // one buried deeper, under a floor, would otherwise paint that floor as a hazard.
      if (g.kind[i] != Ground::Hazard && Physics::Raycast({x, 40, z}, {0, -1, 0}, 80, solid, &zone, true) &&
          zone.collider && zone.collider->isTrigger && zone.point.y >= hit.point.y - 0.05f) {
        const GameObject& t = zone.collider->gameObject();
        if (t.GetComponentInParent<Knocker>() || t.GetComponentInParent<HitCollider>() || t.GetComponentInParent<Push>())
          g.kind[i] = Ground::Hazard;
      }
    }
  return g;
}

struct Picture {
  int w, h;
  std::vector<float> rgb;
  // Moves the pixel towards the colour by the share a. Points outside the picture are dropped, so
  // callers may draw discs and lines across its edge.
  void Blend(int x, int y, float r, float gg, float b, float a) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    float* p = &rgb[static_cast<size_t>((y * w + x) * 3)];
    p[0] += (r - p[0]) * a;
    p[1] += (gg - p[1]) * a;
    p[2] += (b - p[2]) * a;
  }
  // The edge fades over one pixel around the radius. A ring also fades out towards the middle:
  // with radius 6 nothing is drawn nearer than 3.5 pixels, and the band ends at 6.5.
  void Disc(float cx, float cy, float radius, float r, float g, float b, bool ring = false) {
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
      for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
        const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
        const float inside = std::clamp(radius - d + 0.5f, 0.f, 1.f);
        const float a = ring ? inside * std::clamp(d - radius + 2.5f, 0.f, 1.f) : inside;
        Blend(x, y, r, g, b, a * 0.9f);
      }
  }
};

// Calm colours for the course (brighter the higher the floor), warm ones for hazards; the marks on
// top: red falls (where the racer left the track), yellow knock-downs, magenta rings where a racer
// stood stuck, and faint white the lines the racers ran.
void WritePicture(const Ground& g, const Tally& t, const std::string& path) {
  Picture img{g.w, g.h, std::vector<float>(static_cast<size_t>(g.w * g.h * 3))};
  for (int i = 0; i < g.w * g.h; ++i) {
    // Height becomes brightness, 1 m adding about 0.08, and levels off at 4.8 m above or below
    // zero so that extreme heights keep some colour.
    const float lift = std::clamp(g.top[static_cast<size_t>(i)] / 12.f, -0.4f, 0.4f);
    float c[3];
    switch (g.kind[static_cast<size_t>(i)]) {
      case Ground::Floor: c[0] = 0.55f + lift; c[1] = 0.6f + lift; c[2] = 0.55f + lift; break;
      case Ground::Glass: c[0] = 0.62f; c[1] = 0.88f; c[2] = 0.97f; break;
      case Ground::Belt: c[0] = 0.5f + lift; c[1] = 0.42f + lift; c[2] = 0.72f + lift; break;
      case Ground::Hazard: c[0] = 0.96f; c[1] = 0.55f; c[2] = 0.12f; break;
      case Ground::Scenery: c[0] = 0.38f + lift * 0.5f; c[1] = 0.34f + lift * 0.5f; c[2] = 0.3f; break;
      case Ground::Water: c[0] = 0.16f; c[1] = 0.32f; c[2] = 0.55f; break;
      default: c[0] = 0.06f; c[1] = 0.08f; c[2] = 0.16f; break;
    }
    for (int k = 0; k < 3; ++k) img.rgb[static_cast<size_t>(i * 3 + k)] = c[k];
  }
  // The reverse of the mapping in ReadGround, and both must change together: the entry (z = 0)
  // lands on row 456, the exit (z = 110) on row 16.
  auto toPixel = [&](float x, float z, float& px, float& py) {
    px = (x + kPictureHalfWidth) * kPixelsPerMetre;
    py = (kSlotLength + kPictureBefore - z) * kPixelsPerMetre;
  };
  for (const float z : {0.f, kSlotLength}) {  // the joins with the sections before and after
    float px, py;
    toPixel(0, z, px, py);
    for (int x = 0; x < g.w; x += 2) img.Blend(x, static_cast<int>(py), 1, 1, 1, 0.6f);
  }
  // Each sample is faint, so places where many racers passed build up to a brighter line.
  for (const auto& [x, z] : t.path) {
    float px, py;
    toPixel(x, z, px, py);
    img.Blend(static_cast<int>(px), static_cast<int>(py), 1, 1, 1, 0.15f);
  }
  for (const Event& e : t.events) {
    float px, py;
    toPixel(e.x, e.z, px, py);
    switch (e.mark) {
      case Mark::Fall: img.Disc(px, py, 2.5f, 0.9f, 0.1f, 0.1f); break;
      case Mark::KnockDown: img.Disc(px, py, 2.f, 1, 0.9f, 0.1f); break;
      case Mark::Stuck: img.Disc(px, py, 6.f, 1, 0.1f, 0.9f, true); break;
    }
  }
  // Lifted colours can pass 1, such as a belt's blue at 0.72 + 0.4 = 1.12. Without the clamp that
  // would be 286, which wraps round to 30 in a byte.
  std::vector<uint8_t> px(static_cast<size_t>(g.w * g.h * 3));
  for (size_t i = 0; i < px.size(); ++i)
    px[i] = static_cast<uint8_t>(std::lround(std::clamp(img.rgb[i], 0.f, 1.f) * 255));
  if (!stbi_write_png(path.c_str(), g.w, g.h, 3, px.data(), g.w * 3))
    std::fprintf(stderr, "balance: cannot write %s\n", path.c_str());
}

// --- one configuration (a child process) ---------------------------------------------------------

Json ToJson(const Tally& t) {
  // The racers' path and the slot's origin stay out of the file: the picture that needs the path
  // is drawn in the child itself.
  Json events = Json::array();
  for (const Event& e : t.events) events.push_back({static_cast<int>(e.mark), e.x, e.z});
  return {{"name", t.name},          {"botAttempts", t.botAttempts},     {"botPasses", t.botPasses},
          {"botFalls", t.botFalls},  {"botDowns", t.botDowns},           {"botStuck", t.botStuck},
          {"botTimes", t.botTimes},  {"pilotAttempts", t.pilotAttempts}, {"pilotPasses", t.pilotPasses},
          {"pilotTimes", t.pilotTimes}, {"events", events}};
}

// The frame step for the whole child. The clock is static so that it runs on from race to race;
// calling world.Tick directly would move the game without moving the room's clock.
void Tick(World& world) {
  world.Tick(kFrame);
  static double gameMs = 0;
  gameMs += kFrame * 1000.0;
  Network::SetGameClockMs(gameMs);
}

// Every slot of the race's stage shows its entry `config`.
bool ShowsConfiguration(World& world, int config) {
  auto* stage = world.FindObjectOfType<Stage>();
  if (!stage) return false;
  for (RandomSection* slot : stage->Slots()) {
    if (slot->sections.empty()) return false;
    // A slot with fewer sections shows its last one: configuration 7 in a slot of 5 means index 4.
    // The tallies pick their names by the same rule.
    const size_t i = std::min(slot->sections.size() - 1, static_cast<size_t>(config));
    if (!slot->sections[i] || !slot->sections[i]->activeSelf()) return false;
  }
  return true;
}

// The temporary stream closes at the end of the statement, so the number is on disk for the
// parent's next poll.
void WriteProgress(const fs::path& file, int races) {
  std::ofstream(file, std::ios::trunc) << races << "\n";
}

// A race over the configuration `config` in all three slots, again and again: each race measures
// one section per slot. Bots and the autopilot race as in a real room (the menu's matchmaking
// through the embedded server); the race clock is set long enough that every racer's sections are
// judged by the section's own time-up, not by the race's.
int RunConfiguration(const BalanceOptions& o, unsigned seed) {
  const fs::path dir(o.dir);
  const std::string tag = "config_" + std::to_string(o.job);
  const fs::path data = dir / (tag + "_data");
  std::error_code ec;
  // Clears what an earlier run left, so that each run of a configuration starts from an empty
  // profile folder.
  fs::remove_all(data, ec);
  fs::create_directories(data, ec);
  Device::SetDataDir(data.string());
    // The room's clock is the game's: its waits pass as the race's frames do, however fast they go.
  Network::RunOnGameClock();
  const std::string k = std::to_string(o.job);
  NetworkManager::stageOverride = k + "|" + k + "|" + k;

  World world(WorldSettings{.seed = seed});
  Network::System().settings.minServiceIntervalUs = 1000;
  world.LoadScene("Menu");

  std::vector<Tally> tallies;
  float finishLine = 0;  // z of the finish line: home is across it
  std::vector<Ground> grounds;
  std::vector<float> winners;   // s: the fastest racer's whole race
  std::vector<int> pilotPlaces; // 1..10
  WriteProgress(dir / (tag + ".progress"), 0);
  // Counts races repeated over the whole configuration and is not reset after a good one, so it
  // bounds the loop below, which steps its index back for each repeat.
  int reraces = 0;
  for (int race = 0; race < o.races; ++race) {
    GameManager* gm = nullptr;
    std::vector<Runner> runners;
    std::vector<float> finishTimes;
    float pilotFinish = -1;
    bool seeded = false, over = false, checked = false, wrongCourse = false;
    // At most 54,000 frames, 900 s of game time, with the menu and the countdown included. A race
    // cut off here is still tallied as it stands.
    for (long frame = 0; frame < 60L * 900 && !over; ++frame) {
      Tick(world);
      if (world.activeSceneName() == "Menu") {
        MenuAutopilot::AddTo(world, "Balance");
        // Written into the profile while the menu is up, before the race scene loads. A negative
        // value leaves the skin's own speed alone.
        if (o.skinSpeed >= 0) {
          auto& skins = Variables::variablesJSON["mySkins"];
          if (skins.is_object()) skins[ToString(Variables::skinSelected)]["speed"] = o.skinSpeed;
        }
      }
      if (!gm && world.activeSceneName() == "01")
        if (GameObject* g = world.Find("GameManager")) {
          gm = g->GetComponent<GameManager>();
          g->AddComponent<Autopilot>()->okDelay = 1e9f;  // the bots race on after the autopilot is in
        }
      if (!gm) continue;
      if (!seeded) {
        // Seeded once per race, after the menu, so the draws from here on do not depend on how
        // many the menu used. Neighbouring races get different seeds, and a repeated race gets its
        // old one again.
        Random::InitState(seed + static_cast<unsigned>(race) * 7919u);
        seeded = true;
      }
      if (!gm->raceTimeStarted) continue;
      // Set again in each frame of the race, so that it cannot run down while racers are still
      // being timed.
      gm->raceTime = 900;
      if (!checked) {
        // The menu's wait runs on the game clock, far faster than the room's replies: a race can
        // load before the room's configuration came back and run the offline course instead.
        // Such a race measures other sections than the table names, so it is raced again.
        checked = true;
        if (!ShowsConfiguration(world, o.job)) {
          std::fprintf(stderr, "balance: race %d did not run configuration %d in every slot; racing it again\n", race,
                       o.job);
          wrongCourse = true;
          break;
        }
      }
      if (tallies.empty()) {
        GameObject* stage = nullptr;
        if (auto* s = world.FindObjectOfType<Stage>()) stage = &s->gameObject();
        if (!stage) {
          std::fprintf(stderr, "balance: the race has no stage\n");
          return 1;
        }
        for (RandomSection* slot : stage->GetComponent<Stage>()->Slots()) {
          Tally t;
          t.origin = slot->transform().position().z;
          const size_t i = std::min(slot->sections.size() - 1, static_cast<size_t>(o.job));
          t.name = slot->sections[i] ? slot->sections[i]->name : "?";
          tallies.push_back(t);
        }
        // Runner has room for three slots, and the loops below index it by tally; a fourth tally
        // would write past its arrays.
        if (tallies.size() > 3) tallies.resize(3);
        // Wherever the scene puts the line past the last slot.
        finishLine = tallies.back().origin + kSlotLength + 5;
        if (GameObject* line = world.Find("FinishLine")) finishLine = line->transform().position().z;
      }
      const float now = Time::time - gm->startTime;
      // Collected in the first measured frame. The motor's counters are copied as a baseline, so
      // falls from before that moment are not charged to a section.
      if (runners.empty())
        for (PlayerMovement* m : world.FindObjectsOfType<PlayerMovement>()) {
          Runner r;
          r.motor = m;
          r.bot = m->isBot;
          r.anchor = r.lastOnTrack = m->transform().position();
          r.anchorTime = now;
          r.falls = m->stats.falls;
          r.downs = m->stats.knockDowns;
          runners.push_back(r);
        }
      bool everyoneDone = true;
      for (Runner& r : runners) {
        const Vector3 p = r.motor->transform().position();
        const bool home = p.z >= finishLine;
        for (size_t i = 0; i < tallies.size(); ++i) {
          Tally& t = tallies[i];
          // Only the first entry starts the clock, so a racer sent back to an earlier checkpoint
          // keeps its old start time. The height test keeps one that is dropping below the track
          // from counting as in or out.
          if (r.entered[i] < 0 && p.z >= t.origin && p.y > -2) r.entered[i] = now;
          if (r.entered[i] >= 0 && !r.left[i] && p.z >= t.origin + kSlotLength && p.y > -2) {
            r.left[i] = true;
            const float took = now - r.entered[i];
            (r.bot ? t.botAttempts : t.pilotAttempts)++;
            // A racer that leaves after 61 s adds an attempt, but no pass and no time.
            if (took <= kSectionTimeUp) {
              (r.bot ? t.botPasses : t.pilotPasses)++;
              (r.bot ? t.botTimes : t.pilotTimes).push_back(took);
            }
          }
        }
        // A fall is marked where the racer was last on the track: in the frame of the fall the
        // respawn has already put it back at its checkpoint.
        const Vector3 fellFrom = r.lastOnTrack;
        const int s = SlotOf(tallies, fellFrom.z);
        if (r.motor->stats.falls > r.falls && s >= 0) {
          tallies[static_cast<size_t>(s)].events.push_back({Mark::Fall, fellFrom.x, fellFrom.z - tallies[static_cast<size_t>(s)].origin});
          if (r.bot) tallies[static_cast<size_t>(s)].botFalls++;
        }
        r.falls = r.motor->stats.falls;
        // Not updated below -1 m, so during a drop this keeps the last point on the track, where
        // the fall is then marked.
        if (p.y > -1) r.lastOnTrack = p;
        const int here = SlotOf(tallies, p.z);
        if (r.motor->stats.knockDowns > r.downs && here >= 0) {
          tallies[static_cast<size_t>(here)].events.push_back({Mark::KnockDown, p.x, p.z - tallies[static_cast<size_t>(here)].origin});
          if (r.bot) tallies[static_cast<size_t>(here)].botDowns++;
        }
        r.downs = r.motor->stats.knockDowns;
        // Leaving the 2 m circle moves the anchor and clears the flag. Until then the flag stays
        // up, so one standstill gives one mark however long it lasts, and running in a tight
        // circle counts as standing.
        if (Vec::Magnitude(p - r.anchor) > kStuckRadius) {
          r.anchor = p;
          r.anchorTime = now;
          r.stuck = false;
        } else if (!r.stuck && now - r.anchorTime > kStuckAfter && here >= 0) {
          r.stuck = true;
          const PlayerMovement& m = *r.motor;
          std::fprintf(stderr,
                       "balance: race %d, %s (%p) stuck at x %.1f z %.1f y %.1f of %s: foward %.1f canRun %d knocking %d "
                       "climbing %d grounded %d speed %.1f steer %.2f finished %d stick %.2f %.2f\n",
                       race, r.bot ? "a bot" : "the autopilot", static_cast<const void*>(&m), p.x, p.z - tallies[static_cast<size_t>(here)].origin,
                       p.y, tallies[static_cast<size_t>(here)].name.c_str(), m.foward, m.canRun, m.knocking,
                       m.isClimbing, m._isGrounded, m.Speed, m.horizontalJoystickPost, m.isFinished, m.horizontalJoystick,
                       m.verticalJoystick);
          tallies[static_cast<size_t>(here)].events.push_back({Mark::Stuck, p.x, p.z - tallies[static_cast<size_t>(here)].origin});
          if (r.bot) tallies[static_cast<size_t>(here)].botStuck++;
        }
        if (now >= r.nextSample && here >= 0) {
          tallies[static_cast<size_t>(here)].path.emplace_back(p.x, p.z - tallies[static_cast<size_t>(here)].origin);
          r.nextSample = now + kPathEvery;
        }
        // Home racers are skipped before the check below, so they do not hold the race open.
        if (home) {
          if (!r.home) {
            r.home = true;
            finishTimes.push_back(now);
            if (!r.bot) pilotFinish = now;
          }
          continue;
        }
        // Still racing unless its section's time is up.
        const int cur = SlotOf(tallies, p.z);
        // The race ends once each racer is home or over its time in its current section. One
        // outside every slot, such as between the last exit and the finish line, keeps it going up
        // to the frame limit.
        if (cur < 0 || now - r.entered[cur] <= kSectionTimeUp) everyoneDone = false;
      }
      over = everyoneDone;
    }
    if (wrongCourse) {
      if (gm) gm->LeaveRace();
      for (int i = 0; i < 120; ++i) Tick(world);  // back to the menu
      // With 5 races asked for, the sixth wrong course ends the child with an error.
      if (++reraces > o.races) {
        std::fprintf(stderr, "balance: configuration %d never reached the race; giving up\n", o.job);
        return 1;
      }
      --race;
      continue;
    }
    // Passes that never left their section: time-up.
    for (Runner& r : runners)
      for (size_t i = 0; i < tallies.size(); ++i)
        if (r.entered[i] >= 0 && !r.left[i]) (r.bot ? tallies[i].botAttempts : tallies[i].pilotAttempts)++;
    // Sorted so that the front is the winner. A race nobody finished adds no winning time.
    std::sort(finishTimes.begin(), finishTimes.end());
    if (!finishTimes.empty()) winners.push_back(finishTimes.front());
    // One plus the number of strictly faster racers, so a tie shares the better place. An
    // autopilot that did not finish is put last.
    if (pilotFinish >= 0)
      pilotPlaces.push_back(1 + static_cast<int>(std::count_if(finishTimes.begin(), finishTimes.end(),
                                                                [&](float f) { return f < pilotFinish; })));
    else
      pilotPlaces.push_back(static_cast<int>(runners.size()));
    // Has to come before LeaveRace, while the course still exists. Once is enough, as each race
    // runs the same sections.
    if (grounds.empty())
      for (const Tally& t : tallies) grounds.push_back(ReadGround(t.origin));
    if (gm) gm->LeaveRace();
    for (int i = 0; i < 120; ++i) Tick(world);  // back to the menu
    WriteProgress(dir / (tag + ".progress"), race + 1);
  }
  Network::LeaveRoom();

  // Balance::Run reads these keys, and those of ToJson, by name.
  Json out = {{"config", o.job}, {"winners", winners}, {"pilotPlaces", pilotPlaces}, {"sections", Json::array()}};
  for (size_t i = 0; i < tallies.size(); ++i) {
    out["sections"].push_back(ToJson(tallies[i]));
    char file[128];
    std::snprintf(file, sizeof file, "S%zu_%02d_%s.png", i + 1, o.job, tallies[i].name.c_str());
    if (i < grounds.size()) WritePicture(grounds[i], tallies[i], (dir / file).string());
  }
  std::ofstream(dir / (tag + ".json")) << out.dump() << "\n";
  return 0;
}

// --- the whole balance (the parent) --------------------------------------------------------------

std::string SelfPath() {
  // The link leads to the running program's full path, which suits posix_spawn, as that does not
  // search PATH.
  std::error_code ec;
  const fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("ruckus") : p.string();
}

pid_t Spawn(const AppOptions& app, const BalanceOptions& o, int config, const fs::path& log) {
  // The job number is what makes the new process take the child's branch in Balance::Run.
  std::vector<std::string> args = {SelfPath(), "--balance", o.dir, "--balance-job", std::to_string(config),
                                   "--balance-races", std::to_string(o.races), "--seed", std::to_string(app.seed)};
  if (o.skinSpeed >= 0) args.insert(args.end(), {"--balance-skin-speed", std::to_string(o.skinSpeed)});
  if (!app.scene.empty()) args.insert(args.end(), {"--scene", app.scene});
  // These pointers lead into the strings of args, so args must not change or go away before the
  // spawn. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The order matters: the log is opened as standard output first, then standard error is made a
  // copy of it. Sharing one open file, the two append in turn instead of overwriting each other.
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// A file that is missing or caught empty while being rewritten reads as 0, and the next poll puts
// that right.
int ReadProgress(const fs::path& file) {
  std::ifstream in(file);
  int n = 0;
  in >> n;
  return n;
}

std::string Seconds(float s) {
  if (std::isnan(s)) return "-";
  char b[16];
  std::snprintf(b, sizeof b, "%.1f", s);
  return b;
}

int SectionCount(const std::string& scene) {
  // The stage's slot lists, read from a world that only builds the course.
  World world;
  world.MakeCurrent();
  (void)scene;  // the gym's stage stands in for the race's through the template substitution
  GameObject* stage = world.Instantiate("course/RaceStage", {0, 0, 0});
  // The longest list decides. With slots of 8, 6 and 7 sections there are 8 configurations, and
  // the shorter slots repeat their last section in the final ones.
  int n = 0;
  if (stage)
    for (RandomSection* s : stage->GetComponent<Stage>()->Slots()) n = std::max(n, static_cast<int>(s->sections.size()));
  return n;
}

}  // namespace

int Balance::Run(const AppOptions& app, const BalanceOptions& in) {
  BalanceOptions o = in;
  // Without a seed the balance uses 1, not the clock, so that runs can be compared. Job 2 then
  // starts from 1 + 2 * 104729 = 209459.
  const unsigned seed = app.seed ? app.seed : 1;
  if (o.job >= 0) return RunConfiguration(o, seed + static_cast<unsigned>(o.job) * 104729u);

  std::error_code ec;
  fs::create_directories(o.dir, ec);
  if (ec) {
    std::fprintf(stderr, "balance: cannot make %s: %s\n", o.dir.c_str(), ec.message().c_str());
    return 2;
  }
  if (o.configs.empty()) {
    const int n = SectionCount(app.scene);
    for (int k = 0; k < n; ++k) o.configs.push_back(k);
  }
  o.jobs = std::clamp(o.jobs, 1, kMaxJobs);
  const fs::path dir(o.dir);
  std::printf("balance: %zu configurations x %d races, %d processes at once, seed %u, into %s\n", o.configs.size(),
              o.races, o.jobs, seed, o.dir.c_str());
  std::fflush(stdout);
  const auto t0 = BalanceClock::now();
  std::map<pid_t, int> running;
  size_t next = 0;
  std::vector<int> failed;
  int shownRaces = -1;
  double shownAt = 0;
  while (next < o.configs.size() || !running.empty()) {
    while (next < o.configs.size() && static_cast<int>(running.size()) < o.jobs) {
      const int k = o.configs[next++];
      // Without this, a child that dies early would leave the previous run's results to be read as
      // its own.
      fs::remove(dir / ("config_" + std::to_string(k) + ".json"), ec);
      const pid_t pid = Spawn(app, o, k, dir / ("config_" + std::to_string(k) + ".log"));
      if (pid < 0) failed.push_back(k);
      else running[pid] = k;
    }
    int status = 0;
    // Does not block, and collects at most one child per turn. The pause below is skipped when one
    // has ended, so its place is filled at once.
    const pid_t done = waitpid(-1, &status, WNOHANG);
    if (done <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    if (done > 0 && running.count(done)) {
      // Death by a signal counts as failure just like a non-zero exit code.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed.push_back(running[done]);
      running.erase(done);
    }
    int races = 0;
    for (int k : o.configs) races += ReadProgress(dir / ("config_" + std::to_string(k) + ".progress"));
    const double took = std::chrono::duration<double>(BalanceClock::now() - t0).count();
    // Prints only when the count has changed or 10 s have passed.
    if (races == shownRaces && took - shownAt < 10) continue;
    shownRaces = races;
    shownAt = took;
    std::printf("\rbalance: %d of %zu races raced, %zu processes running, %.0f s   ", races,
                o.configs.size() * static_cast<size_t>(o.races), running.size(), took);
    std::fflush(stdout);
  }
  std::printf("\n");

  // The table: one row per section, slot by slot.
  std::vector<Json> results;
  for (int k : o.configs) {
    std::ifstream f(dir / ("config_" + std::to_string(k) + ".json"));
    // With exceptions turned off, a missing or broken file gives a discarded value, and the table
    // is built from the other configurations.
    Json j = Json::parse(f, nullptr, false);
    if (j.is_discarded()) {
      std::fprintf(stderr, "balance: configuration %d left no results (see %s)\n", k,
                   (dir / ("config_" + std::to_string(k) + ".log")).c_str());
      continue;
    }
    results.push_back(j);
  }
  std::string table =
      "| slot | cfg | section | bot passes | done % | median s | p90 s | falls | knock-downs | stuck | autopilot done | autopilot median s |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  // Starts false if any child failed; the checks below can only take it away.
  bool goal = failed.empty();
  std::vector<float> winners;
  std::vector<int> places;
  for (int slot = 0; slot < 3; ++slot)
    for (const Json& j : results) {
      // Winners and places belong to whole races, not slots, so they are gathered in the first
      // pass only; otherwise each would count three times.
      if (slot == 0) {
        for (float w : j["winners"]) winners.push_back(w);
        for (int p : j["pilotPlaces"]) places.push_back(p);
      }
      if (j["sections"].size() <= static_cast<size_t>(slot)) continue;
      const Json& s = j["sections"][static_cast<size_t>(slot)];
      const int attempts = s["botAttempts"], passes = s["botPasses"];
      // No attempts gives 0 %, which misses the goal instead of dividing by zero.
      const float rate = attempts ? 100.f * static_cast<float>(passes) / static_cast<float>(attempts) : 0;
      const auto times = s["botTimes"].get<std::vector<float>>();
      const auto pilot = s["pilotTimes"].get<std::vector<float>>();
      // 49 passes of 50 are exactly 98 % and still count; 48 of 50 do not.
      if (rate < 98 || s["botStuck"].get<int>() > 0) goal = false;
      char row[512];
      std::snprintf(row, sizeof row, "| %d | %d | %s | %d/%d | %.1f | %s | %s | %d | %d | %d | %d/%d | %s |\n", slot + 1,
                    j["config"].get<int>(), s["name"].get<std::string>().c_str(), passes, attempts, rate,
                    Seconds(Percentile(times, 0.5f)).c_str(), Seconds(Percentile(times, 0.9f)).c_str(),
                    s["botFalls"].get<int>(), s["botDowns"].get<int>(), s["botStuck"].get<int>(),
                    s["pilotPasses"].get<int>(), s["pilotAttempts"].get<int>(), Seconds(Percentile(pilot, 0.5f)).c_str());
      table += row;
    }
  const float winner = Percentile(winners, 0.5f);
  // NaN needs its own test, since both comparisons are false for it and a balance without winners
  // would meet the goal.
  if (std::isnan(winner) || winner < 45 || winner > 90) goal = false;
  int wins = 0;
  for (int p : places) wins += p == 1;
  std::vector<float> placesF(places.begin(), places.end());
  char tail[512];
  // The strings built inside the argument list live until the call returns, so their c_str
  // pointers hold for that long.
  std::snprintf(tail, sizeof tail,
                "\nwinning time (the first racer home, whole race): median %s s over %zu races\n"
                "autopilot%s: median place %s, won %d of %zu races\n"
                "goal (every section >= 98 %% of bot passes, nobody stuck, winner's median 45-90 s): %s\n",
                Seconds(winner).c_str(), winners.size(),
                o.skinSpeed >= 0 ? (" (skin speed " + std::to_string(o.skinSpeed) + ")").c_str() : "",
                Seconds(Percentile(placesF, 0.5f)).c_str(), wins, places.size(), goal ? "met" : "NOT met");
  table += tail;
  for (int k : failed) table += "configuration " + std::to_string(k) + " failed: see its log\n";
  std::printf("%s", table.c_str());
  std::ofstream(dir / "balance.md") << table;
  std::printf("pictures: %s/S<slot>_<cfg>_<section>.png (red: falls, yellow: knock-downs, magenta rings: stuck, white: "
              "the racers' lines; orange hazards, pale blue glass, purple belts)\n",
              o.dir.c_str());
  // The exit code tells only whether all children ran. A goal that was not met still returns 0 and
  // shows in the table alone.
  return failed.empty() ? 0 : 1;
}

}  // namespace rr
