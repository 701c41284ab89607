#pragma once
// What the player is pressing, as the game reads it during a frame. The InputSystem rolls the
// state over at the start of every frame and feeds it from SDL events (window mode) or from the
// injected events of tests and the autopilot, which take effect at the next frame start, just as
// real events would.
//
// Game mapping: keys A/D or Left/Right steer, W/Up is stick forward (jump), S/Down stick back;
// J, the right mouse button or gamepad X/right shoulder punch; Escape or gamepad B is the back key.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace rr {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  Vector2 position{0};       // window pixels, y down
  Vector2 startPosition{0};  // where the press began
  TouchPhase phase = TouchPhase::Began;
  bool pressedThisFrame = true;  // put down during this frame (Ended and this: a tap within one frame)
};

class Input {
 public:
  // Pointer id of the mouse's left button when it is injected as a pointer.
  static constexpr int kMousePointer = -1;

  // Keys.
  static bool GetKey(KeyCode k);      // held
  static bool GetKeyDown(KeyCode k);  // went down this frame
  static bool GetKeyUp(KeyCode k);    // went up this frame

  // Mouse, in window pixels (y down).
  static Vector2 mousePosition();
  static bool GetMouseButton(MouseButton b);
  static bool GetMouseButtonDown(MouseButton b);
  static bool GetMouseButtonUp(MouseButton b);
  static float mouseWheel();  // notches this frame, positive away from the user

  // Touches currently on the screen (and those that ended this frame).
  static const std::vector<Touch>& touches();

  // Gamepad (the first one connected).
  static bool GetGamepadButton(GamepadButton b);
  static bool GetGamepadButtonDown(GamepadButton b);
  static float GetGamepadAxis(GamepadAxis a);  // -1..1 sticks (y up), 0..1 triggers
  static bool gamepadConnected();

  // The game's buttons.
  static bool BackPressed();           // the back key is held (Escape / gamepad B)
  static bool BackPressedThisFrame();  // it went down this frame
  static bool PunchPressed();          // a punch was asked for this frame
  // Steering from keys, arrows, d-pad and left stick: x right, y forward, each -1..1.
  static Vector2 KeyboardStick();

  // The window size the pointer positions refer to (the left half holds the joystick).
  static Vector2 screenSize();
  static void SetScreenSize(float width, float height);

  // Injection (tests, autopilot): applied at the next frame start.
  static void InjectKey(KeyCode k, bool down);
  static void InjectMouseButton(MouseButton b, bool down);
  static void InjectMouseMove(float x, float y);
  static void InjectMouseWheel(float notches);
  // A touch (id >= 0) or the mouse's left button (kMousePointer) at a window position.
  static void InjectPointer(float x, float y, bool down, int id = kMousePointer);
  static void InjectGamepadButton(GamepadButton b, bool down);
  static void InjectGamepadAxis(GamepadAxis a, float value);
  static void InjectGamepadConnected(bool connected);

  // Listeners get every raw SDL_Event (as const void*) the pump reads: the window, the UI.
  using EventListener = std::function<void(const void* sdlEvent)>;
  static int AddEventListener(EventListener listener);
  static void RemoveEventListener(int id);

  // Frame plumbing (the InputSystem calls these; tests without a world may too).
  static void BeginFrame();  // roll over: edges cleared, ended touches dropped, queue applied
  static void Reset();       // everything released and forgotten (between tests, on focus loss)

 private:
  friend class InputSystem;
  static void ApplyKey(KeyCode k, bool down);
  static void ApplyMouseButton(MouseButton b, bool down);
  static void ApplyMouseMove(float x, float y);
  static void ApplyPointer(int id, float x, float y, bool down);
  static void ApplyGamepadButton(GamepadButton b, bool down);
  static void ApplyGamepadAxis(GamepadAxis a, float value);
  static void ApplyWheel(float notches);
  static void ApplyPadConnected(bool connected);
  static void Dispatch(const void* sdlEvent);
};

}  // namespace rr
