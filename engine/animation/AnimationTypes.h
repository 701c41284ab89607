#pragma once
// The animation module's component types, for the app's central registration.

namespace rr {

void RegisterAnimationTypes();

}  // namespace rr
