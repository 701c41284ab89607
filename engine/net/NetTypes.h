#pragma once
// The networking module's component types, for the central registration.

namespace rr {

void RegisterNetTypes();

}  // namespace rr
