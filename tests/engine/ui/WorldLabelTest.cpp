// Names over far racers fade and shrink instead of piling up at full size.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/WorldLabel.h"

namespace rr {
namespace {

TEST(WorldLabelVisibility, FullNearFadingFarGoneBeyondItsRange) {
  WorldLabel label;
  label.fadeDistance = 20;
  label.maxDistance = 60;
  struct Case {
    float distance, shown;
  } cases[] = {{1, 1}, {20, 1}, {40, 0.5f}, {59, 0.025f}, {60, 0}, {200, 0}};
  for (const Case& c : cases) EXPECT_NEAR(label.Visibility(c.distance), c.shown, 1e-4f) << c.distance;
  // A label whose fade starts beyond its range stays whole until it is cut.
  label.fadeDistance = 80;
  EXPECT_EQ(label.Visibility(59), 1);
  EXPECT_EQ(label.Visibility(60), 0);
}

// A rag-doll's body flies off while the racer's own object stays: the name follows the anchor
// while it lives and comes home when it is cleared or gone.
TEST(WorldLabelAnchor, HangsOverItsAnchorWhileItLives) {
  World world;
  world.CreateObject("cam")->AddComponent<Camera>();
  auto* label = world.CreateObject("racer")->AddComponent<WorldLabel>();
  label->transform().SetPosition({0, 0, 10});
  label->offset = {0, 0, 0};
  GameObject* hips = world.CreateObject("hips");
  hips->transform().SetPosition({3, 0, 10});
  Vector2 own, anchored;
  ASSERT_TRUE(label->ScreenPoint(1280, 720, own));
  label->anchor = hips;
  ASSERT_TRUE(label->ScreenPoint(1280, 720, anchored));
  EXPECT_GT(anchored.x, own.x + 50) << "drawn over the hips, to the right";
  world.DestroyImmediate(hips);
  Vector2 back;
  ASSERT_TRUE(label->ScreenPoint(1280, 720, back));
  EXPECT_NEAR(back.x, own.x, 1e-3f) << "a destroyed anchor leaves the label over its own object";
}

}  // namespace
}  // namespace rr
