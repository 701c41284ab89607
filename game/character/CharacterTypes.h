#pragma once
// Registers the racer's component types (motor and its reactions, punching and its hands, the
// rag-doll, bot markers, climbing volumes, joystick ring, boost and punch displays, the punch and
// climb-top state hooks) with their scene fields and the methods scene data, animation events,
// scheduled calls and remote calls name.

namespace rr {

void RegisterCharacterTypes();

}  // namespace rr
