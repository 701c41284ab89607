#pragma once
// The input module's component types, for the app's central registration.

namespace rr {

void RegisterInputTypes();

}  // namespace rr
