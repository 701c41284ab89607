/*
 * Translates SDL events and polled input into what UiSystem consumes: text edits arrive through a
 * listener, the pointer through a read per frame.
 */
#include "engine/ui/internal/PointerInput.h"

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace rr {

int PointerInput::Listen(UiSystem& system) {
  // The listener holds a reference to the system, so it must be removed before the system is
  // destroyed.
  return Input::AddEventListener([&system](const void* ev) {
    const auto& e = *static_cast<const SDL_Event*>(ev);
    if (e.type == SDL_TEXTINPUT) system.TypeText(e.text.text);
    if (e.type != SDL_KEYDOWN) return;  // key repeats count: holding Backspace keeps deleting
    if (e.key.keysym.sym == SDLK_BACKSPACE) system.Backspace();
    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) system.Submit();
  });
}

void PointerInput::StopListening(int listener) { Input::RemoveEventListener(listener); }

PointerInput::State PointerInput::Read(int width, int height) {
  State s;
  Vector2 window = Input::mousePosition();
  s.down = Input::GetMouseButton(MouseButton::Left);
  s.pressed = Input::GetMouseButtonDown(MouseButton::Left);
  s.released = Input::GetMouseButtonUp(MouseButton::Left);
  // The first finger on the screen is the pointer while the mouse is not in use.
  const auto& touches = Input::touches();
  // A finger that lifts this frame is released and no longer down.
  if (!s.down && !s.pressed && !s.released && !touches.empty()) {
    const Touch& t = touches.front();
    window = t.position;
    s.down = t.phase != TouchPhase::Ended;
    s.pressed = t.pressedThisFrame;
    s.released = t.phase == TouchPhase::Ended;
  }
  Vector2 screen = Input::screenSize();
  float sx = screen.x > 0 ? float(width) / screen.x : 1.f, sy = screen.y > 0 ? float(height) / screen.y : 1.f;
  // Scales to the UI screen and flips y: at window height 1440 and UI height 720, y = 360 becomes
  // 720 - 180 = 540.
  s.position = {window.x * sx, float(height) - window.y * sy};
  return s;
}

}  // namespace rr
