// The stick's ring shows only while the stick is held off centre.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/FloatingJoystick.h"
#include "game/character/JoystickShow.h"

namespace rr {
namespace {

// Overrides the stick's position, runs a frame and reads whether the ring object is active, for an
// idle, deflected, centred and released stick.
TEST(JoystickShowTest, RingFollowsWhetherTheStickIsOffCentre) {
  World world;
  GameObject* stick = world.CreateObject("Joystick");
  GameObject* ring = world.CreateObject("Background", &stick->transform());
  auto* joystick = stick->AddComponent<FloatingJoystick>();
  joystick->background = ring;
  stick->AddComponent<JoystickShow>();
  world.Tick(0.02f);
  EXPECT_FALSE(ring->activeSelf()) << "idle stick: no ring";

  struct Case {
    float x, y;
    bool shown;
  } cases[] = {{0.5f, 0, true}, {0, -1, true}, {0, 0, false}, {-0.01f, 0.01f, true}};
  // The last case has x and y adding up to zero, so a check on their sum would miss it, and it
  // shows that an offset of 0.01 already counts.
  for (const Case& c : cases) {
    joystick->SetOverride(c.x, c.y);
    world.Tick(0.02f);
    EXPECT_EQ(ring->activeSelf(), c.shown) << c.x << ", " << c.y;
  }
  joystick->ClearOverride();  // let go
  world.Tick(0.02f);
  EXPECT_FALSE(ring->activeSelf());
}

}  // namespace
}  // namespace rr
