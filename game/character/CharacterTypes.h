#pragma once
// Registers the racer's component types (motor, punching switch, joystick ring, boost display)
// with their scene fields and the methods scene data, scheduled calls and remote calls name.

namespace rr {

void RegisterCharacterTypes();

}  // namespace rr
