/*
 * Dispatches clicks to their handlers and derives the button's look from its state.
 * SetPointerState records when a press begins and ends, and VisualScale computes the squash and
 * bounce from those times, so no per-frame update is needed. Press is the way in for code and runs
 * the same onClick event.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace rr {

namespace {
bool CallOn(const ButtonCall& call) {
  GameObject* g = call.target.get();
  if (!g) {
    spdlog::warn("button handler '{}' has no target object", call.method);
    return false;
  }
  for (auto& c : g->components()) {
    if (c->destroyed() || !c->type()) continue;
    if (!call.component.empty() && c->typeName() != call.component) continue;
    // The first live component that has the method settles the call: if it refuses the arguments,
    // later components are not tried.
    if (!c->type()->methods.count(call.method)) continue;
    if (c->CallMethod(call.method, call.args)) return true;
    spdlog::warn("button handler {}.{} refused its arguments", c->typeName(), call.method);
    return false;
  }
  spdlog::warn("no method '{}' on '{}' for a button", call.method, g->name);
  return false;
}
}  // namespace

int ButtonClickedEvent::Invoke() {
  int ran = 0;
  // Copies: a handler may rebind the button (or destroy it) while we walk the lists.
  auto calls = persistentCalls;
  auto listeners = listeners_;
  // A persistent call counts only if its method ran, so a missing target doesn't add to the
  // result.
  for (auto& call : calls) ran += CallOn(call) ? 1 : 0;
  for (auto& fn : listeners) {
    fn();
    ++ran;
  }
  return ran;
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  return CanvasGroup::AllowsInteraction(gameObject());
}

bool Button::Press() {
  if (!IsInteractable()) return false;
  // A press from code (keyboard, autopilot) still gives the tap its bounce.
  if (!pressed_) {
    releasedAt_ = Time::unscaledTime;
    // No pointer squashed the button, so the bounce starts as if it had just been let go fully
    // pressed.
    releasedFrom_ = pressedScale;
  }
  // Comes last because a handler may destroy the button; no member is touched afterwards.
  onClick.Invoke();
  return true;
}

void Button::SetPointerState(bool hovered, bool pressed) {
  hovered_ = hovered;
  // Only a change of state stores a time, so repeated calls while held don't restart the squash.
  if (pressed && !pressed_) pressedAt_ = Time::unscaledTime;
  if (!pressed && pressed_) {
    // Must run while pressed_ is still true, to catch the scale the hold has reached; a quick tap
    // then bounces back from a smaller squash.
    releasedFrom_ = VisualScale();
    releasedAt_ = Time::unscaledTime;
  }
  pressed_ = pressed;
}

float Button::VisualScale() const {
  const double now = Time::unscaledTime;
  if (pressed_) {
    const float t = static_cast<float>(now - pressedAt_);
    // With pressedScale 0.9 this starts at 1 and is about 0.905 after 0.1 s.
    return pressedScale + (1 - pressedScale) * std::exp(-30 * t);
  }
  if (releasedAt_ < 0) return 1;
  const float t = static_cast<float>(now - releasedAt_);
  if (t > 0.6f) return 1;
  // A damped spring from where the press left it: overshoots a little past 1, settles in ~0.4 s.
  return 1 - (1 - releasedFrom_) * std::exp(-9 * t) * std::cos(22 * t);
}

Color Button::CurrentTint() const {
  // A button whose own component is switched off keeps its normal colour; one blocked by its flag
  // or a CanvasGroup is greyed.
  if (!IsInteractable()) return enabled() ? disabledColor : normalColor;
  if (pressed_) return pressedColor;
  if (hovered_) return highlightedColor;
  return normalColor;
}

}  // namespace rr
