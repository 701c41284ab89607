#pragma once
// The shared game components, for the central registration.

namespace rr {

void RegisterCommonTypes();

}  // namespace rr
