#pragma once

namespace rr {

// The ads module's components, for scene data and calls by name.
void RegisterAdsTypes();

}  // namespace rr
