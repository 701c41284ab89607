// Input state per frame and the game's mapping: keys and gamepad to the stick, the floating
// joystick on the left half of the screen, the back key and the punch button.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTypes.h"

namespace rr {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterInputTypes();
    Input::Reset();
    Input::SetScreenSize(1280, 720);
    stick = world.CreateObject("Joystick")->AddComponent<FloatingJoystick>();
    stick->radius = 100;
  }
  void Frame() { world.Tick(1.f / 60.f); }
  World world;
  FloatingJoystick* stick = nullptr;
};

TEST_F(InputTest, KeyEdgesLastOneFrameAndHoldUntilReleased) {
  Input::InjectKey(KeyCode::J, true);
  EXPECT_FALSE(Input::GetKey(KeyCode::J));  // injected input arrives with the next frame
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::J));
  EXPECT_TRUE(Input::PunchPressed());
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::J));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::J));
  EXPECT_FALSE(Input::PunchPressed());  // one punch per press, however long it is held
  Input::InjectKey(KeyCode::J, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::J));
  EXPECT_FALSE(Input::GetKey(KeyCode::J));
}

TEST_F(InputTest, KeysAndGamepadSteerTheStick) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    Vector2 expected;
  };
  const Case cases[] = {
      {"nothing", {}, {0, 0}},
      {"A", {KeyCode::A}, {-1, 0}},
      {"D", {KeyCode::D}, {1, 0}},
      {"left arrow", {KeyCode::LeftArrow}, {-1, 0}},
      {"right arrow", {KeyCode::RightArrow}, {1, 0}},
      {"W jumps", {KeyCode::W}, {0, 1}},
      {"up arrow", {KeyCode::UpArrow}, {0, 1}},
      {"S slows", {KeyCode::S}, {0, -1}},
      {"down arrow", {KeyCode::DownArrow}, {0, -1}},
      {"A and D cancel", {KeyCode::A, KeyCode::D}, {0, 0}},
      {"W and D", {KeyCode::W, KeyCode::D}, {1, 1}},
  };
  for (const Case& c : cases) {
    Input::Reset();
    for (KeyCode k : c.keys) Input::InjectKey(k, true);
    Frame();
    EXPECT_EQ(stick->Direction(), c.expected) << c.name;
    EXPECT_EQ(stick->ShowBackground(), c.expected != Vector2(0)) << c.name;
  }
  Input::Reset();
  Input::InjectGamepadAxis(GamepadAxis::LeftX, 0.6f);
  Input::InjectGamepadAxis(GamepadAxis::LeftY, -0.5f);
  Frame();
  EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-6f);
  EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-6f);
  Input::InjectGamepadAxis(GamepadAxis::LeftX, 0.1f);  // resting off centre: dead zone
  Input::InjectGamepadAxis(GamepadAxis::LeftY, 0.05f);
  Input::InjectGamepadButton(GamepadButton::A, true);  // A jumps like the stick forward
  Frame();
  EXPECT_EQ(stick->Direction(), Vector2(0, 1));
}

TEST_F(InputTest, PressOnTheLeftHalfFloatsTheJoystick) {
  Input::InjectPointer(300, 400, true);
  Frame();
  EXPECT_TRUE(stick->held());
  EXPECT_EQ(stick->centre(), Vector2(300, 400));
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
  EXPECT_FALSE(stick->ShowBackground());  // held but centred: no ring
  Input::InjectPointer(350, 380, true);   // right and up the screen
  Frame();
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
  EXPECT_NEAR(stick->Vertical(), 0.2f, 1e-5f);
  EXPECT_TRUE(stick->ShowBackground());
  Input::InjectPointer(300, 700, true);  // far down: clamped to full back
  Frame();
  EXPECT_NEAR(stick->Vertical(), -1, 1e-5f);
  Input::InjectPointer(900, 700, true);  // dragging across the middle keeps the stick
  Frame();
  EXPECT_NEAR(glm::length(stick->Direction()), 1, 1e-5f);
  Input::InjectPointer(900, 700, false);
  Frame();
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}

TEST_F(InputTest, PressOnTheRightHalfLeavesTheStickAlone) {
  Input::InjectPointer(700, 400, true, 3);  // a touch just right of the middle
  Frame();
  Input::InjectPointer(500, 300, true, 3);
  Frame();
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
  // A second finger on the left still works while the first stays down on the right.
  Input::InjectPointer(200, 300, true, 4);
  Frame();
  Input::InjectPointer(150, 300, true, 4);
  Frame();
  EXPECT_TRUE(stick->held());
  EXPECT_NEAR(stick->Horizontal(), -0.5f, 1e-5f);
  Input::InjectPointer(150, 300, false, 4);
  Frame();
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(Input::touches().size(), 2u);  // an ended touch is seen for the frame it ended in
  Frame();
  ASSERT_EQ(Input::touches().size(), 1u);
  EXPECT_EQ(Input::touches()[0].id, 3);
}

TEST_F(InputTest, OverrideWinsUntilCleared) {
  Input::InjectKey(KeyCode::A, true);
  stick->SetOverride(0.3f, 2.f);
  Frame();
  EXPECT_EQ(stick->Direction(), Vector2(0.3f, 1.f));  // clamped to the stick's range
  stick->ClearOverride();
  Frame();
  EXPECT_EQ(stick->Direction(), Vector2(-1, 0));
}

TEST_F(InputTest, BackKeyAndPunchButtons) {
  struct Case {
    const char* name;
    std::function<void(bool)> press;
    bool back, punch;
  };
  const Case cases[] = {
      {"Escape", [](bool d) { Input::InjectKey(KeyCode::Escape, d); }, true, false},
      {"gamepad B", [](bool d) { Input::InjectGamepadButton(GamepadButton::B, d); }, true, false},
      {"J", [](bool d) { Input::InjectKey(KeyCode::J, d); }, false, true},
      {"right mouse", [](bool d) { Input::InjectMouseButton(MouseButton::Right, d); }, false, true},
      {"gamepad X", [](bool d) { Input::InjectGamepadButton(GamepadButton::X, d); }, false, true},
      {"left mouse", [](bool d) { Input::InjectMouseButton(MouseButton::Left, d); }, false, false},
  };
  for (const Case& c : cases) {
    Input::Reset();
    c.press(true);
    Frame();
    EXPECT_EQ(Input::BackPressed(), c.back) << c.name;
    EXPECT_EQ(Input::BackPressedThisFrame(), c.back) << c.name;
    EXPECT_EQ(Input::PunchPressed(), c.punch) << c.name;
    Frame();
    EXPECT_EQ(Input::BackPressed(), c.back) << c.name << " (held)";
    EXPECT_FALSE(Input::BackPressedThisFrame()) << c.name;
    c.press(false);
    Frame();
    EXPECT_FALSE(Input::BackPressed()) << c.name;
  }
}

TEST_F(InputTest, SdlEventsReachTheStateTheListenersAndQuit) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
  world.MakeCurrent();
  int calls = 0;
  int id = 0;
  id = Input::AddEventListener([&](const void*) {
    ++calls;
    Input::RemoveEventListener(id);  // leaving from inside the call must be safe
  });
  int other = Input::AddEventListener([&](const void*) { ++calls; });
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_D;
  SDL_PushEvent(&e);
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_UP;
  SDL_PushEvent(&e);
  Frame();
  EXPECT_EQ(stick->Direction(), Vector2(1, 1));
  EXPECT_EQ(calls, 3);  // the first listener saw one event, the second both
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Frame();
  EXPECT_TRUE(world.quitRequested());
  Input::RemoveEventListener(other);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace rr
