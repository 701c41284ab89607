#pragma once

namespace rr {

// The item shop, the timed gift and the adverts of the menu scene.
void RegisterShopTypes();

}  // namespace rr
