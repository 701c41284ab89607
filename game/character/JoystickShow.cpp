#include "game/character/JoystickShow.h"

#include "engine/core/GameObject.h"
#include "engine/input/FloatingJoystick.h"

namespace rr {

void JoystickShow::Start() { joystick = GetComponent<FloatingJoystick>(); }

void JoystickShow::Update() {
  if (!joystick) return;
  const Vector2 d = joystick->Direction();
  // Centred within the tolerance vector equality uses.
  joystick->SetBackgroundVisible(glm::dot(d, d) >= 1e-10f);
}

}  // namespace rr
