#pragma once
// The UI module's component types, for the app's central registration.

namespace rr {

void RegisterUiTypes();

}  // namespace rr
