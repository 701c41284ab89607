#pragma once
// The UI's view of the input module: one pointer (the mouse's left button, or a finger) and the
// keyboard text that goes to the focused input field.
#include "engine/core/Math.h"

namespace rr {

class UiSystem;

class PointerInput {
 public:
  // Starts sending typed text, Backspace and Enter to `system`; returns the listener to stop.
  static int Listen(UiSystem& system);
  static void StopListening(int listener);
  struct State {
    Vector2 position{0};    // UI screen px, lower left origin
    bool down = false;      // held at the end of the frame
    bool pressed = false;   // went down during the frame
    bool released = false;  // came up during the frame (a tap does both in one frame)
  };
  // The pointer for a UI screen of width × height.
  static State Read(int width, int height);
};

}  // namespace rr
