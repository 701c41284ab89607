// Cost of one 0.02 s physics step of a race-like world: 10 racers (dynamic capsules with a
// trigger each, moved forward every step) on a course of 400 static boxes, 40 obstacles moved by
// code every step (half kinematic bodies, half body-less colliders) and 50 course triggers.
// Then the same step in the game itself, mid-race on the busiest course there is (the gym's
// "everything" section in all three slots): ten racers with their rag-doll bones, every obstacle
// kind moving, cannons firing, glass tiles and pick-ups, timed around the physics system alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>

#include <spdlog/spdlog.h>

#include "bench/BenchFigures.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/WorldSystem.h"
#include "engine/device/Device.h"
#include "engine/net/Network.h"
#include "game/GameTypes.h"
#include "game/menu/MenuAutopilot.h"
#include "game/race/Autopilot.h"
#include "game/race/GameManager.h"
#include "game/race/NetworkManager.h"

namespace {

using rr::Vector3;

constexpr float kStep = 0.02f;
constexpr float kCourseLength = 400;  // m: 100 rows of four 5 m tiles

// Runs along the course like a racer: a positional move each step, back to the start at the end.
struct Runner : rr::Component {
  rr::Rigidbody* body = nullptr;
  float speed = 12;
  float sway = 0;
  void FixedUpdate() override {
    Vector3 p = body->position();
    sway += kStep;
    p += Vector3(std::sin(sway * 2) * 2, 0, speed) * kStep;
    // Like the course's fall zones: whoever is knocked off starts again.
    if (p.z > kCourseLength - 20 || p.y < -5) p = {0, 1.2f, 5};
    body->MovePosition(p);
  }
};

// Counts the racer's contact calls, so the figure comes with the work it covers.
struct ContactCount : rr::Component {
  static inline long long calls = 0;
  void OnTriggerEnter(rr::Collider&) override { ++calls; }
  void OnTriggerStay(rr::Collider&) override { ++calls; }
  void OnCollisionEnter(rr::Collision&) override { ++calls; }
};

// Swings across the course like a sliding bar or a door.
struct Mover : rr::Component {
  rr::Rigidbody* body = nullptr;  // null: moved through its transform
  Vector3 origin{0, 0, 0};
  float phase = 0;
  void FixedUpdate() override {
    phase += kStep;
    Vector3 p = origin + Vector3(std::sin(phase * 1.5f) * 6, 0, 0);
    if (body) body->MovePosition(p);
    else transform().SetPosition(p);
  }
};

void BuildRace(rr::World& world) {
  for (int row = 0; row < 100; ++row)
    for (int col = 0; col < 4; ++col) {
      auto* g = world.CreateObject("tile");
      g->transform().SetPosition({-7.5f + 5 * col, -0.5f, 2.5f + 5 * row});
      g->AddComponent<rr::BoxCollider>()->size = {5, 1, 5};
    }
  for (int i = 0; i < 40; ++i) {
    auto* g = world.CreateObject("obstacle");
    auto* m = g->AddComponent<Mover>();
    m->origin = {0, 1, 10.f + i * 9.5f};
    m->phase = i * 0.7f;
    g->transform().SetPosition(m->origin);
    g->AddComponent<rr::BoxCollider>()->size = {3, 2, 0.5f};
    if (i % 2 == 0) {
      m->body = g->AddComponent<rr::Rigidbody>();
      m->body->isKinematic = true;
    }
  }
  for (int i = 0; i < 50; ++i) {
    auto* g = world.CreateObject("zone");
    g->transform().SetPosition({(i % 3 - 1) * 6.f, 1, 8.f + i * 7.7f});
    auto* b = g->AddComponent<rr::BoxCollider>();
    b->size = {4, 2, 2};
    b->isTrigger = true;
  }
  for (int i = 0; i < 10; ++i) {
    auto* g = world.CreateObject("racer");
    g->transform().SetPosition({-6.f + (i % 5) * 3, 1.2f, 5.f + (i / 5) * 30});
    auto* capsule = g->AddComponent<rr::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    auto* trigger = g->AddComponent<rr::CapsuleCollider>();
    trigger->radius = 0.5f;
    trigger->height = 2;
    trigger->isTrigger = true;
    auto* rb = g->AddComponent<rr::Rigidbody>();
    rb->freezeRotation = true;
    rb->drag = 4;
    g->AddComponent<ContactCount>();
    auto* r = g->AddComponent<Runner>();
    r->body = rb;
    r->sway = i * 0.37f;
  }
}

void BM_RaceStep(benchmark::State& state) {
  rr::World world;
  BuildRace(world);
  for (int i = 0; i < 100; ++i) world.Tick(kStep);  // settle: racers on the ground, all pairs found
  ContactCount::calls = 0;
  rr::bench::LoopTimer timer;
  for (auto _ : state) world.Tick(kStep);  // exactly one fixed step per tick
  rr::bench::Figure("physics step, race-like world (0.02 s)", timer.CpuPerIteration(state, 1e6), "us",
                    rr::bench::Goal::AtMost, 250);
  float lowest = 1e9f;
  for (auto* r : world.FindObjectsOfType<Runner>()) lowest = std::min(lowest, r->body->position().y);
  state.counters["racer_calls_per_step"] = double(ContactCount::calls) / double(state.iterations());
  state.counters["lowest_racer_y"] = lowest;  // above -5: the racers run on the course
}
BENCHMARK(BM_RaceStep)->Unit(benchmark::kMicrosecond);

// Two systems on either side of the physics system (priority 0) in the fixed step: the time
// between them is the physics step, contacts and their calls included.
struct StepClock {
  using Clock = std::chrono::steady_clock;
  Clock::time_point started;
  double seconds = 0;
  long steps = 0;
};
struct StepClockStart : rr::WorldSystem {
  StepClock& clock;
  explicit StepClockStart(StepClock& c) : clock(c) {}
  int Priority() const override { return -1; }
  void FixedStep(float) override { clock.started = StepClock::Clock::now(); }
};
struct StepClockStop : rr::WorldSystem {
  StepClock& clock;
  explicit StepClockStop(StepClock& c) : clock(c) {}
  int Priority() const override { return 1; }
  void FixedStep(float) override {
    clock.seconds += std::chrono::duration<double>(StepClock::Clock::now() - clock.started).count();
    ++clock.steps;
  }
};

void BM_CourseStep(benchmark::State& state) {
  using namespace rr;
  static bool registered = false;
  if (!registered) {
    spdlog::set_level(spdlog::level::err);
    static char dir[] = "/tmp/rr_bench_XXXXXX";
    Device::SetDataDir(mkdtemp(dir));
    // The room runs on the game's clock, as in the race bench: its waits pass with the frames
    // however fast they run, so the race starts within the same frames on any machine.
    Network::RunOnGameClock();
    RegisterGameTypes();
    registered = true;
  }
  Templates::Substitute("course/RaceStage", "course/GymStage");
  NetworkManager::stageOverride = "10|10|10";  // every kind of piece in each slot
  World world(WorldSettings{.seed = 42});
  Network::System().settings.minServiceIntervalUs = 1000;
  world.LoadScene("Menu");
  MenuAutopilot::AddTo(world, "Bench");
  GameManager* gm = nullptr;
  // Into the race, then 20 s of it: racers spread along the course, obstacles and balls moving.
  double raced = 0;
  static double gameMs = 0;  // the room's clock, over every run of this benchmark
  for (long frame = 0; frame < 60L * 120 && raced < 20; ++frame) {
    world.Tick(1.f / 60.f);
    gameMs += 1000.0 / 60.0;
    Network::SetGameClockMs(gameMs);
    if (!gm && world.activeSceneName() == "01")
      if (GameObject* g = world.Find("GameManager")) {
        gm = g->GetComponent<GameManager>();
        g->AddComponent<Autopilot>();
      }
    if (gm && gm->raceTimeStarted) raced += 1.0 / 60.0;
  }
  if (raced < 20) {
    state.SkipWithError("the race never started");
    Network::LeaveRoom();
    return;
  }
  StepClock clock;
  world.AddSystem<StepClockStart>(clock);
  world.AddSystem<StepClockStop>(clock);
  for (auto _ : state) {
    world.Tick(kStep);  // exactly one fixed step per tick
    gameMs += kStep * 1000.0;
    Network::SetGameClockMs(gameMs);
  }
  const double us = clock.steps ? clock.seconds * 1e6 / double(clock.steps) : 0;
  rr::bench::Figure("physics step, every obstacle kind in the race (0.02 s)", us, "us", rr::bench::Goal::AtMost, 250);
  state.counters["physics_us_per_step"] = us;
  Network::LeaveRoom();
}
BENCHMARK(BM_CourseStep)->Unit(benchmark::kMicrosecond)->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
