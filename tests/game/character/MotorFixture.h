#pragma once
// A racer on a long ground box, with real physics: build, step frames, check. One frame is one
// fixed step (0.02 s), so per-frame and per-step rules line up exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterTypes.h"
#include "game/character/PlayerCombat.h"
#include "game/character/PlayerMovement.h"

namespace rr {

class MotorTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;  // s
  static constexpr int kGroundLayer = 3;
  static constexpr int kPlayerLayer = 6;

  void SetUp() override {
    // Scheduled calls and remote calls go by registered method name.
    RegisterCharacterTypes();
    world.GetOrAddSystem<PhysicsWorld>();
    GameObject* ground = world.CreateObject("Ground");
    ground->layer = kGroundLayer;
    ground->transform().SetPosition({0, -0.5f, 150});
    ground->AddComponent<BoxCollider>()->size = {60, 1, 400};
  }

  // A racer whose origin is at its feet, standing on the ground.
  PlayerMovement* MakeRacer(const Vector3& at = {0, 0, 0}, bool bot = false) {
    GameObject* g = world.CreateObject("Racer");
    g->tag = "Player";
    g->layer = kPlayerLayer;
    g->transform().SetPosition(at);
    body = g->AddComponent<Rigidbody>();
    body->freezeRotation = true;
    auto* capsule = g->AddComponent<CapsuleCollider>();
    capsule->center = {0, 1, 0};
    animator = g->AddComponent<Animator>();
    animator->SetController(Controller());
    combat = g->AddComponent<PlayerCombat>();
    auto* m = g->AddComponent<PlayerMovement>();
    m->isBot = bot;
    m->anim = animator;
    m->playerCollider = capsule;
    m->Ground = 1u << kGroundLayer;
    m->PlayerMask = 1u << kPlayerLayer;
    m->_groundChecker = &world.CreateObject("GroundCheck", &g->transform())->transform();
    return m;
  }

  // A racer that has had its first frame and whose race has started (steering, running on).
  PlayerMovement* RacingRacer(int rating = 14, bool bot = false) {
    PlayerMovement* m = MakeRacer({0, 0, 0}, bot);
    Frames(1);
    m->SetSpeed(rating);
    m->StartRace();
    Frames(10);
    return m;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

  static float Yaw(const Transform& t) {
    Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
  }
  bool Param(const char* name) const { return animator->GetBool(name); }
  static Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

  // The racer's parameters on one empty state: nothing consumes a trigger, so a fired one reads true.
  static std::shared_ptr<const AnimatorController> Controller() {
    static const auto c = [] {
      auto ctl = std::make_shared<AnimatorController>();
      ctl->name = "MotorTest";
      using T = AnimatorParameterType;
      for (auto [name, type] : {std::pair{"Run", T::Bool}, {"Walking", T::Bool}, {"Idle", T::Bool},
                                {"IsFalling", T::Bool}, {"Vertical", T::Float}, {"Jump", T::Trigger},
                                {"Victory", T::Trigger}, {"Sit", T::Trigger}, {"Finished", T::Bool},
                                {"KnockDown", T::Trigger}, {"GetHit", T::Trigger}, {"Falling", T::Trigger},
                                {"Climb", T::Bool}, {"ClimbTop", T::Trigger}, {"PunchLeft", T::Trigger},
                                {"PunchRight", T::Trigger}})
        ctl->parameters.push_back({name, type, 0});
      AnimatorLayer base;
      base.name = "Base";
      base.states.push_back({});
      base.states.back().name = "Idle";
      ctl->layers.push_back(std::move(base));
      AnimatorLayer punch;  // layer 1: the punch layer whose weight a punch raises
      punch.name = "Punch";
      punch.weight = 0;
      punch.states.push_back({});
      punch.states.back().name = "Empty";
      ctl->layers.push_back(std::move(punch));
      return std::shared_ptr<const AnimatorController>(ctl);
    }();
    return c;
  }

  World world;
  Rigidbody* body = nullptr;
  Animator* animator = nullptr;
  PlayerCombat* combat = nullptr;
};

}  // namespace rr
