/*
 * Registers the house ad overlay by name, with CloseButton callable by name.
 */
#include "engine/ads/AdsTypes.h"

#include "engine/ads/HouseAdView.h"
#include "engine/core/Registry.h"

namespace rr {

void RegisterAdsTypes() { Registry::Register<HouseAdView>("HouseAdView").Method("CloseButton", &HouseAdView::CloseButton); }

}  // namespace rr
