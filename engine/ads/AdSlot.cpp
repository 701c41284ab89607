/*
 * Carries a provider's report to the ad object that owns the slot. Report only queues the event
 * through MobileAds, and Deliver later updates the state flags before it calls the listener, so a
 * handler already sees the new state.
 */
#include "engine/ads/AdSlot.h"

#include "engine/ads/MobileAds.h"

namespace rr {

const char* ToString(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::Loaded: return "loaded";
    case AdEventKind::FailedToLoad: return "failed to load";
    case AdEventKind::Opening: return "opening";
    case AdEventKind::FailedToShow: return "failed to show";
    case AdEventKind::EarnedReward: return "earned reward";
    case AdEventKind::Closed: return "closed";
    case AdEventKind::LeavingApplication: return "leaving application";
  }
  return "?";
}

void AdSlot::Report(AdEvent event) {
  // Holds the slot weakly, so a queued event does not keep it alive and is dropped once the slot
  // is gone.
  MobileAds::Post([weak = weak_from_this(), event = std::move(event)] {
    if (auto slot = weak.lock()) slot->Deliver(event);
  });
}

void AdSlot::Deliver(const AdEvent& e) {
  switch (e.kind) {
    case AdEventKind::Loaded: loaded_ = true, loading_ = false; break;
    case AdEventKind::FailedToLoad: loaded_ = false, loading_ = false; break;
    case AdEventKind::Opening: loaded_ = false, showing_ = true; break;
    case AdEventKind::FailedToShow:
    case AdEventKind::Closed: showing_ = false; break;
    case AdEventKind::EarnedReward:
    case AdEventKind::LeavingApplication: break;
  }
  // The listener may drop the last ad object holding this slot.
  auto keep = shared_from_this();
  // Runs a copy, because a handler may destroy the ad object, whose destructor clears listener_
  // during the call.
  if (auto listener = listener_) listener(e);
}

}  // namespace rr
