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
  // The pointer in UI screen px (lower left origin) for a UI screen of width × height.
  static void Read(Vector2& position, bool& down, int width, int height);
};

}  // namespace rr
