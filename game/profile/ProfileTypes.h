#pragma once
// The profile subsystem's component types, for the game's central registration.

namespace rr {

void RegisterProfileTypes();

}  // namespace rr
