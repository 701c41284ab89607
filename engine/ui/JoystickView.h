#pragma once
// Draws the floating stick: the round base sits where the thumb went down (or at its resting
// spot when keys or a gamepad steer) and the knob follows the deflection inside it. The base's
// visibility stays with whoever shows the stick's background (the race shows it only while the
// stick is off centre); the knob should be a child of the base so it hides along with it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

class FloatingJoystick;
class RectTransform;

class JoystickView : public Component {
 public:
  FloatingJoystick* joystick = nullptr;  // default: the one on this object
  RectTransform* base = nullptr;         // centred on the press
  RectTransform* knob = nullptr;         // moved inside the base
  Vector2 restPosition{0, -120};         // canvas units from the base's anchor when no thumb holds it
  float knobTravel = 55;                 // canvas units of knob movement at full deflection

  void Start() override;
  void LateUpdate() override;
};

}  // namespace rr
