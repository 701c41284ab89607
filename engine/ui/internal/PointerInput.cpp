/*
 * Merges mouse and touch into one pointer and passes typed text and editing keys to a UiSystem.
 * Listen delivers keys as events arrive, while Read is polled and keeps no state.
 */
#include "engine/ui/internal/PointerInput.h"

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace rr {

int PointerInput::Listen(UiSystem& system) {
  // The lambda holds a reference, so the listener must be stopped before the system is destroyed.
  return Input::AddEventListener([&system](const void* ev) {
    const auto& e = *static_cast<const SDL_Event*>(ev);
    if (e.type == SDL_TEXTINPUT) system.TypeText(e.text.text);
    if (e.type != SDL_KEYDOWN) return;  // key repeats count: holding Backspace keeps deleting
    if (e.key.keysym.sym == SDLK_BACKSPACE) system.Backspace();
    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) system.Submit();
  });
}

void PointerInput::StopListening(int listener) { Input::RemoveEventListener(listener); }

void PointerInput::Read(Vector2& position, bool& down, int width, int height) {
  Vector2 window = Input::mousePosition();
  down = Input::GetMouseButton(MouseButton::Left);
  // The first finger on the screen is the pointer while no mouse button is held.
  const auto& touches = Input::touches();
  // An ended touch still supplies its position, so the release lands where the finger lifted.
  if (!down && !touches.empty()) {
    window = touches.front().position;
    down = touches.front().phase != TouchPhase::Ended;
  }
  Vector2 screen = Input::screenSize();
  float sx = screen.x > 0 ? float(width) / screen.x : 1.f, sy = screen.y > 0 ? float(height) / screen.y : 1.f;
  // Window y grows downward: 270 in a window 1080 high becomes 720 - 180 = 540 on a 720 screen.
  position = {window.x * sx, float(height) - window.y * sy};
}

}  // namespace rr
