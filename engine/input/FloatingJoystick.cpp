/*
 * Turns a press on the left half of the screen into a stick direction. Poll, run by Update, tries
 * the override first, then the pointer it already holds or a new press, and falls back to the keys
 * and gamepad. The held pointer is remembered by id in pointer_, so other fingers can't move the
 * stick until that one ends.
 */
#include "engine/input/FloatingJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace rr {

void FloatingJoystick::Awake() {
  // A stick with nobody feeding the input state would read nothing; make sure someone does.
  world().GetOrAddSystem<InputSystem>();
}

void FloatingJoystick::Update() { Poll(); }

void FloatingJoystick::SetOverride(float x, float y) {
  override_ = true;
  overrideValue_ = {Mathf::Clamp(x, -1, 1), Mathf::Clamp(y, -1, 1)};
  direction_ = overrideValue_;
}

void FloatingJoystick::SetBackgroundVisible(bool visible) {
  if (background && background->activeSelf() != visible) background->SetActive(visible);
}

// A touch is judged by where it began: at a width of 1280 only x below 640 counts. On false, id
// and at are left untouched.
bool FloatingJoystick::FindPress(int& id, Vector2& at) const {
  float half = Input::screenSize().x * 0.5f;
  for (const Touch& t : Input::touches())
    if (t.phase == TouchPhase::Began && t.startPosition.x < half) {
      id = t.id;
      at = t.startPosition;
      return true;
    }
  if (Input::GetMouseButtonDown(MouseButton::Left) && Input::mousePosition().x < half) {
    id = Input::kMousePointer;
    at = Input::mousePosition();
    return true;
  }
  return false;
}

bool FloatingJoystick::PointerPosition(int id, Vector2& at, bool& ended) const {
  if (id == Input::kMousePointer) {
    at = Input::mousePosition();
    ended = !Input::GetMouseButton(MouseButton::Left);
    return true;
  }
  for (const Touch& t : Input::touches())
    if (t.id == id) {
      at = t.position;
      ended = t.phase == TouchPhase::Ended;
      return true;
    }
  return false;
}

void FloatingJoystick::Poll() {
  if (override_) {
    direction_ = overrideValue_;
    return;
  }
  if (pointer_ == kNoPointer) {
    int id;
    Vector2 at;
    if (FindPress(id, at)) {
      pointer_ = id;
      centre_ = at;
    }
  }
  if (pointer_ != kNoPointer) {
    Vector2 at;
    bool ended = false;
    // A pointer that vanished without an end, as after Input::Reset, counts as released.
    if (!PointerPosition(pointer_, at, ended) || ended) {
      pointer_ = kNoPointer;
    } else {
      // Screen y grows downwards; the stick's y is forward, up the screen.
      Vector2 d = Vector2(at.x - centre_.x, centre_.y - at.y) / std::max(radius, 1.f);
      // With radius 80, a drag of 120 px right and 90 px up gives (1.5, 1.125) and m = 1.875, so d
      // is cut to (0.8, 0.6).
      float m = glm::length(d);
      if (m > 1) d /= m;
      if (m <= deadZone) d = Vector2(0);
      direction_ = d;
      return;
    }
  }
  direction_ = Input::KeyboardStick();
}

}  // namespace rr
