/*
 * Passes unscaled frame time to MobileAds, so ads ignore the game's time scale.
 */
#include "engine/ads/AdsSystem.h"

#include "engine/ads/MobileAds.h"
#include "engine/core/Time.h"

namespace rr {

void AdsSystem::FrameBegin() { MobileAds::Update(Time::unscaledDeltaTime); }

}  // namespace rr
