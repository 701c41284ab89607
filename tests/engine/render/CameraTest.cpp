// The camera follows the game's left-handed convention, and the follow camera behaves the way the
// race needs: trail the racer, and keep watching it once the follow target is cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"

namespace rr {
namespace {

// Checks where a camera puts points on the screen, which camera main() picks, and how a follow rig
// moves and turns. The fixture gives the rig one racer as both follow and look-at target, so a
// test can clear one role, or destroy the object behind both, and see what is left.
TEST(Camera, LooksAlongPlusZWithPlusXOnTheRight) {
  World world;
  auto* g = world.CreateObject("cam");
  auto* cam = g->AddComponent<Camera>();
  struct Case {
    Vector3 point;
    bool right, up;
  };
  // The middle of the 1280 by 720 screen is (640, 360) and y grows upward, so (3, -2, 5) must land
  // right of 640 and below 360.
  const Case cases[] = {{{2, 1, 10}, true, true}, {{-2, -1, 10}, false, false}, {{3, -2, 5}, true, false}};
  for (const Case& c : cases) {
    Vector3 s = cam->WorldToScreenPoint(c.point, 1280, 720);
    EXPECT_EQ(s.x > 640, c.right) << c.point.x;
    EXPECT_EQ(s.y > 360, c.up) << c.point.y;
    // The camera sits unturned at the origin, so the depth returned in z equals the point's own z.
    EXPECT_NEAR(s.z, c.point.z, 1e-4f);
  }
  // Turned to look along +x, the old +z side is now on the left.
  g->transform().SetRotation(Quat::Euler(0, 90, 0));
  // Facing +x, the camera has -z on its right, so a point at z 2 falls on the left half.
  EXPECT_LT(cam->WorldToScreenPoint({5, 0, 2}, 1280, 720).x, 640);
  EXPECT_LT(cam->WorldToScreenPoint({-5, 0, 0}, 1280, 720).z, 0) << "behind the camera";
}

TEST(Camera, MainCameraPrefersTheTaggedOne) {
  World world;
  world.MakeCurrent();
  auto* plain = world.CreateObject("plain")->AddComponent<Camera>();
  auto* tagged = world.CreateObject("main");
  tagged->tag = "MainCamera";
  auto* main = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), main);
  // A tagged camera on an inactive object no longer counts, which leaves the plain one.
  tagged->SetActive(false);
  EXPECT_EQ(Camera::main(), plain);
}

class FollowCameraFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    world.MakeCurrent();
    racer = world.CreateObject("racer");
    rig = world.CreateObject("rig")->AddComponent<FollowCamera>();
    rig->offset = {0, 4, -6};
    rig->lookOffset = {0, 0, 0};
    rig->SetFollow(&racer->transform());
    rig->SetLookAt(&racer->transform());
  }
  Vector3 LookDirection() const { return rig->transform().forward(); }
  Vector3 ToRacer() const { return Vec::Normalized(racer->transform().position() - rig->transform().position()); }
  World world;
  GameObject* racer = nullptr;
  FollowCamera* rig = nullptr;
};

TEST_F(FollowCameraFixture, GlidesBehindTheTargetAndLooksAtIt) {
  racer->transform().SetPosition({0, 0, 20});
  world.RunFor(3);
  // The racer at (0, 0, 20) plus the offset (0, 4, -6) gives (0, 4, 14).
  EXPECT_NEAR(Vec::Distance(rig->transform().position(), {0, 4, 14}), 0, 0.01f);
  EXPECT_GT(glm::dot(LookDirection(), ToRacer()), 0.999f);
}

TEST_F(FollowCameraFixture, SmoothingLagsBehindAMovingTarget) {
  // Starts the rig exactly at its goal, z -6. The racer's move shifts the goal to 10 - 6 = 4, and
  // one frame must end strictly between the two.
  rig->Snap();
  racer->transform().SetPosition({0, 0, 10});
  world.StepFrames(1);
  float z = rig->transform().position().z;
  EXPECT_GT(z, -6);
  EXPECT_LT(z, 4) << "one frame must not reach the new spot";
}

TEST_F(FollowCameraFixture, ClearedFollowTargetStaysPutButKeepsWatching) {
  rig->Snap();
  Vector3 parked = rig->transform().position();
  // The look-at target stays set, so the rig may still turn but no longer move.
  rig->SetFollow(nullptr);
  racer->transform().SetPosition({3, 0, 25});
  world.RunFor(2);
  EXPECT_NEAR(Vec::Distance(rig->transform().position(), parked), 0, 1e-4f);
  EXPECT_GT(glm::dot(LookDirection(), ToRacer()), 0.999f);
}

TEST_F(FollowCameraFixture, DestroyedTargetIsForgotten) {
  // Both getters must return null at once, before another frame runs.
  world.DestroyImmediate(racer);
  EXPECT_EQ(rig->follow(), nullptr);
  EXPECT_EQ(rig->lookAt(), nullptr);
  world.StepFrames(2);  // must not touch the dead racer
}

// A racer falls off the course and is put back at a checkpoint behind: the camera watches the
// fall from above the course, then glides back over it, never inside the racer, never looking
// back along the course.
TEST_F(FollowCameraFixture, WatchesAFallFromAboveAndGlidesBackAfterTheRespawn) {
  racer->transform().SetPosition({0, 0, 50});
  rig->Snap();
  float lowest = 1e9f;
  for (int frame = 0; frame < 90; ++frame) {  // 1.5 s of free fall, still running forward
    const float t = static_cast<float>(frame) / 60.f;
    racer->transform().SetPosition({0, -4.9f * t * t, 50 + 8 * t});
    world.StepFrames(1);
    lowest = std::min(lowest, rig->transform().position().y);
  }
  EXPECT_GT(lowest, 2.f) << "the camera stays over the course while the racer drops under it";
  EXPECT_LT(rig->transform().forward().y, -0.5f) << "looking down at the fall";

  racer->transform().SetPosition({0, 0, 30});  // back at the checkpoint
  float nearest = 1e9f;
  lowest = 1e9f;
  for (int frame = 0; frame < 120; ++frame) {
    world.StepFrames(1);
    const Vector3 p = rig->transform().position();
    nearest = std::min(nearest, Vec::Distance(p, racer->transform().position()));
    lowest = std::min(lowest, p.y);
    EXPECT_GT(rig->transform().forward().z, 0.f) << "frame " << frame;
  }
  EXPECT_GE(nearest, rig->minDistance - 1e-3f);
  EXPECT_GE(lowest, 4.f - 1e-3f);
  EXPECT_NEAR(Vec::Distance(rig->transform().position(), {0, 4, 24}), 0, 0.01f);
}

// Running down a slope is followed as it goes; only a drop faster than that holds the height.
TEST_F(FollowCameraFixture, FollowsARunDownASlope) {
  rig->Snap();
  for (int frame = 1; frame <= 120; ++frame) {
    const float t = static_cast<float>(frame) / 60.f;
    racer->transform().SetPosition({0, -2 * t, 8 * t});
    world.StepFrames(1);
  }
  EXPECT_NEAR(rig->transform().position().y, racer->transform().position().y + 4, 0.5f);
}

// A target that goes down slowly is followed while it stands on something (a run down a
// slope) and held at the height it left once it is off its feet (a slip off an edge that has
// not yet picked up the speed of a fall), so the camera never sinks under the track.
TEST_F(FollowCameraFixture, HoldsTheTracksHeightOnceTheTargetIsOffItsFeet) {
  struct Case {
    bool supported;
    bool held;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.supported ? "on its feet" : "off its feet");
    racer->transform().SetPosition({0, 0, 0});
    rig->SetFollow(&racer->transform());
    rig->Snap();
    float lowest = 1e9f;
    for (int frame = 1; frame <= 120; ++frame) {  // 2 s going down at 1.5 m/s
      const float t = static_cast<float>(frame) / 60.f;
      rig->SetTargetSupported(frame < 10 || c.supported);
      racer->transform().SetPosition({0, -1.5f * std::max(0.f, t - 10 / 60.f), 8 * t});
      world.StepFrames(1);
      lowest = std::min(lowest, rig->transform().position().y);
    }
    if (c.held) {
      EXPECT_GT(lowest, 4 - rig->dropTolerance - 0.2f) << "over the track it left";
      EXPECT_LT(rig->transform().forward().y, -0.3f) << "looking down at the racer";
    } else {
      EXPECT_NEAR(rig->transform().position().y, racer->transform().position().y + 4, 0.5f);
    }
  }
}

// Another racer flying into the camera does not fill the screen from inside: the camera rises
// over its body.
TEST_F(FollowCameraFixture, KeepsOutOfTaggedBodies) {
  rig->avoidTag = "Player";
  rig->Snap();
  GameObject* other = world.CreateObject("other");
  other->tag = "Player";
  other->transform().SetPosition({0, 3, -6});  // thrown up to the camera's place
  world.StepFrames(1);
  EXPECT_GE(rig->transform().position().y, 3 + rig->avoidHeight - 1e-3f);
}

// A racer put to sleep and woken again (no object added or freed meanwhile) is kept out of from
// the frame it wakes.
TEST_F(FollowCameraFixture, KeepsOutOfTaggedBodiesThatWakeUp) {
  rig->avoidTag = "Player";
  GameObject* other = world.CreateObject("other");
  other->tag = "Player";
  other->SetActive(false);
  rig->Snap();
  world.StepFrames(1);
  other->transform().SetPosition(rig->transform().position() - Vector3(0, 1, 0));
  other->SetActive(true);
  world.StepFrames(1);
  EXPECT_GE(rig->transform().position().y, other->transform().position().y + rig->avoidHeight - 1e-3f);
}

// A racer turning up while shots and effects come and go is kept out of from the frame it
// appears, whether or not the objects the camera saw last are still there.
TEST_F(FollowCameraFixture, KeepsOutOfTaggedBodiesArrivingWhileOthersComeAndGo) {
  rig->avoidTag = "Player";
  rig->Snap();
  struct Case {
    const char* what;
    bool lastSeenGo;
  };
  const Case cases[] = {{"the objects seen last stay", false}, {"the objects seen last go", true}};
  for (const Case& c : cases) {
    std::vector<GameObject*> shots;
    for (int i = 0; i < 6; ++i) shots.push_back(world.CreateObject("shot"));
    world.StepFrames(1);  // the camera looks again: the world holds more objects
    if (c.lastSeenGo)
      for (GameObject* s : shots) world.DestroyImmediate(s);
    GameObject* other = world.CreateObject("other");
    other->tag = "Player";
    other->transform().SetPosition(rig->transform().position() - Vector3(0, 1, 0));
    world.StepFrames(1);
    EXPECT_GE(rig->transform().position().y, other->transform().position().y + rig->avoidHeight - 1e-3f) << c.what;
    world.DestroyImmediate(other);
    if (!c.lastSeenGo)
      for (GameObject* s : shots) world.DestroyImmediate(s);
    world.StepFrames(30);  // back down behind the racer
  }
}

}  // namespace
}  // namespace rr
