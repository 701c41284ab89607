#pragma once
// The skin components (selector, model packs, parts) and the racer template, for the central
// registration.

namespace rr {

void RegisterSkinTypes();

}  // namespace rr
