#pragma once
// The render module's component types, for the app's central registration.

namespace rr {

void RegisterRenderTypes();

}  // namespace rr
