/*
 * Answers ad loads after a delay and puts one full-screen ad at a time over the current world.
 * Load settles the outcome at once and queues it with a due time; Update advances the clock and
 * reports the outcomes that have come due. Show either refuses with FailedToShow or opens a
 * HouseAdView, which from then on reports to the slot itself.
 */
#include "engine/ads/HouseAdNetwork.h"

#include <chrono>

#include <spdlog/spdlog.h>

#include "engine/ads/HouseAdView.h"
#include "engine/core/World.h"

namespace rr {

// The seed is read from settings_, which must stay declared before rng_. A seed of 0 takes one
// from the clock.
HouseAdNetwork::HouseAdNetwork(AdSettings settings)
    : settings_(std::move(settings)),
      rng_(settings_.house.seed ? settings_.house.seed
                                : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

void HouseAdNetwork::Initialize(std::function<void()> done) {
  if (done) done();
}

void HouseAdNetwork::Load(const AdSlotPtr& slot, const AdRequest&) {
  std::string error;
  if (!settings_.IsKnownUnit(slot->adUnitId()))
    error = "No ad unit '" + slot->adUnitId() + "' in this network";
  else if (!settings_.IsTestUnit(slot->adUnitId())) {
    // Drawn at the request, so a seeded network answers the same loads the same way.
    float draw = std::uniform_real_distribution<float>(0.f, 1.f)(rng_);
    if (draw >= settings_.house.fillRate) error = "No fill";
  }
  pending_.push_back({slot, clock_ + settings_.house.loadSeconds, std::move(error)});
}

void HouseAdNetwork::Update(float dt) {
  clock_ += dt;
  // Answered in request order; a report may start another load, which waits for a later frame.
  std::vector<PendingLoad> due;
  // Due loads are moved out before any is reported, since a Load made during a report would push
  // to pending_ and invalidate the iterator.
  for (auto it = pending_.begin(); it != pending_.end();) {
    // The margin absorbs rounding in the summed frame times, which could otherwise hold an answer
    // back one more frame.
    if (it->due <= clock_ + 1e-6f) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : due) {
    if (p.error.empty()) p.slot->Report({AdEventKind::Loaded, {}, {}});
    else p.slot->Report({AdEventKind::FailedToLoad, p.error, {}});
  }
}

HouseAdView* HouseAdNetwork::view() const { return view_.get(); }

void HouseAdNetwork::Show(const AdSlotPtr& slot) {
  World* world = World::Current();
  if (view_) {
    slot->Report({AdEventKind::FailedToShow, "Another ad is on screen", {}});
    return;
  }
  if (!world) {
    slot->Report({AdEventKind::FailedToShow, "No screen to show the ad on", {}});
    return;
  }
  HouseCreative creative{"", "Ruckus Run", "Ten racers. One finish line.", {0.18f, 0.23f, 0.4f, 1}};
  const auto& list = settings_.house.creatives;
  // Takes the creatives in turn: with three, the indices run 0, 1, 2, 0.
  if (!list.empty()) creative = list[nextCreative_++ % list.size()];
  bool rewarded = slot->format() == AdFormat::Rewarded;
  HouseAdView::Options o;
  o.rewarded = rewarded;
  o.seconds = rewarded ? settings_.house.rewardedSeconds : settings_.house.interstitialSeconds;
  o.reward = settings_.house.reward;
  o.testAd = settings_.IsTestUnit(slot->adUnitId());
  view_ = HouseAdView::Open(*world, slot, creative, o);
  spdlog::info("Ads: showing '{}' for {}", creative.headline, slot->adUnitId());
}

}  // namespace rr
