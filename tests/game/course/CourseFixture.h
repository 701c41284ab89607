#pragma once
// The course's pieces on their own, with real physics and the game's own racer template: build,
// step, check. No room: this device runs the room's objects, as in the gym. One frame is one fixed
// step (0.02 s), so per-frame and per-step rules line up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/analytics/Analytics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTypes.h"
#include "game/character/PlayerMovement.h"

namespace rr::test {

class CourseTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;  // s

  void SetUp() override {
    RegisterGameTypes();
    Analytics::SetFileEnabled(false);
    dataDir = std::filesystem::temp_directory_path() / ("rr_course_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    Device::SetDataDir(dataDir.string());
    world.MakeCurrent();
    world.GetOrAddSystem<PhysicsWorld>();
  }
  void TearDown() override {
    Device::SetDataDir("");
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kStep);
  }
  void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }

  // A floor under everything, on the ground layer, its top at height 0.
  GameObject* Floor(float length = 200) {
    GameObject* g = world.CreateObject("Floor");
    g->layer = Layers::NameToLayer("Ground");
    g->transform().SetPosition({0, -0.5f, length / 2 - 20});
    g->AddComponent<BoxCollider>()->size = {40, 1, length};
    return g;
  }
  // The game's racer, standing at `at` after its first frame; `local` makes it the one this
  // device's player controls (it pays out, and no bot driver moves it).
  PlayerMovement* Racer(const Vector3& at, bool local = true) {
    GameObject* g = world.Instantiate("Racer", at);
    Steps(1);
    auto* m = g->GetComponent<PlayerMovement>();
    m->isEnemy = !local;
    return m;
  }
  // The racer's trigger collider (the one the course's triggers are meant to see).
  static Collider* TriggerOf(PlayerMovement& m) {
    for (Collider* c : m.gameObject().GetComponents<Collider>())
      if (c->isTrigger) return c;
    return nullptr;
  }
  // A template (or a scene document's objects) loaded into the world as the scene loader does.
  GameObject* Make(const std::string& templateName, const Vector3& at = {0, 0, 0}) {
    GameObject* g = world.Instantiate(templateName, at);
    EXPECT_NE(g, nullptr) << templateName;
    return g;
  }

  World world;
  std::filesystem::path dataDir;
};

}  // namespace rr::test
