#pragma once
// An advertising network behind the service. The house network (HouseAdNetwork) is the default;
// a platform's real network plugs in through MobileAds::SetProvider. A provider answers every
// Load with Loaded or FailedToLoad, and every Show with FailedToShow, or Opening followed in time
// by Closed (with EarnedReward before it when a rewarded ad was watched to its end), each through
// AdSlot::Report, from any thread.
#include <functional>
#include <string>

#include "engine/ads/AdSlot.h"
#include "engine/ads/AdTypes.h"

namespace rr {

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  virtual std::string Name() const = 0;
  // Calls `done` (any thread) once the network is ready.
  virtual void Initialize(std::function<void()> done) = 0;
  virtual void Load(const AdSlotPtr& slot, const AdRequest& request) = 0;
  virtual void Show(const AdSlotPtr& slot) = 0;
  // Once a frame on the main thread, with the frame's unscaled time (s).
  virtual void Update(float /*dt*/) {}
};

}  // namespace rr
