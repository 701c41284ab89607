#pragma once
// Shows the floating stick's ring only while the stick is held off centre, so an idle race
// screen stays clear.
#include "engine/core/Component.h"

namespace rr {

class FloatingJoystick;

class JoystickShow : public Component {
 public:
  FloatingJoystick* joystick = nullptr;  // the stick on this object; taken at creation

  void Start() override;
  void Update() override;
};

}  // namespace rr
