#include "engine/input/InputTypes.h"

#include "engine/core/Registry.h"
#include "engine/input/FloatingJoystick.h"

namespace rr {

void RegisterInputTypes() {
  // Early, so that game code reading the stick in its Update sees this frame's value.
  Registry::Register<FloatingJoystick>("FloatingJoystick")
      .Order(-900)
      .Field("radius", &FloatingJoystick::radius)
      .Field("deadZone", &FloatingJoystick::deadZone)
      .Field("background", &FloatingJoystick::background);
}

}  // namespace rr
