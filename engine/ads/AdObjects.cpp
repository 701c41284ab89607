// The two ad objects: thin owners of a slot that turn its events into their handlers. A handler
// may replace the very ad object that calls it (a game reloading its ad from the reward
// handler), so each handler is copied before it runs and nothing of the object is touched after.
#include <spdlog/spdlog.h>

#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardedAd.h"

namespace rr {

namespace {
template <class Fn, class... A>
void Fire(const Fn& handler, A&&... args) {
  if (Fn h = handler) h(std::forward<A>(args)...);
}

void LoadSlot(const AdSlotPtr& slot, const AdRequest& request) {
  MobileAds::AttachToCurrentWorld();
  slot->MarkLoading();
  MobileAds::Provider().Load(slot, request);
}

void ShowSlot(const AdSlotPtr& slot) {
  if (!slot->loaded()) {
    slot->Report({AdEventKind::FailedToShow, slot->showing() ? "The ad is already showing" : "The ad is not loaded", {}});
    return;
  }
  slot->MarkShown();
  MobileAds::Provider().Show(slot);
}
}  // namespace

RewardedAd::RewardedAd(std::string adUnitId) : slot_(std::make_shared<AdSlot>(AdFormat::Rewarded, std::move(adUnitId))) {
  slot_->SetListener([this](const AdEvent& e) { Handle(e); });
}

RewardedAd::~RewardedAd() { slot_->SetListener({}); }

void RewardedAd::LoadAd(const AdRequest& request) { LoadSlot(slot_, request); }
void RewardedAd::Show() { ShowSlot(slot_); }

void RewardedAd::Handle(const AdEvent& e) {
  switch (e.kind) {
    case AdEventKind::Loaded: Fire(OnAdLoaded); break;
    case AdEventKind::FailedToLoad: Fire(OnAdFailedToLoad, e.message); break;
    case AdEventKind::Opening: Fire(OnAdOpening); break;
    case AdEventKind::FailedToShow: Fire(OnAdFailedToShow, e.message); break;
    case AdEventKind::EarnedReward: Fire(OnUserEarnedReward, e.reward); break;
    case AdEventKind::Closed: Fire(OnAdClosed); break;
    case AdEventKind::LeavingApplication: break;
  }
}

InterstitialAd::InterstitialAd(std::string adUnitId)
    : slot_(std::make_shared<AdSlot>(AdFormat::Interstitial, std::move(adUnitId))) {
  slot_->SetListener([this](const AdEvent& e) { Handle(e); });
}

InterstitialAd::~InterstitialAd() { slot_->SetListener({}); }

void InterstitialAd::LoadAd(const AdRequest& request) { LoadSlot(slot_, request); }
void InterstitialAd::Show() { ShowSlot(slot_); }

void InterstitialAd::Handle(const AdEvent& e) {
  switch (e.kind) {
    case AdEventKind::Loaded: Fire(OnAdLoaded); break;
    case AdEventKind::FailedToLoad: Fire(OnAdFailedToLoad, e.message); break;
    case AdEventKind::Opening: Fire(OnAdOpened); break;
    case AdEventKind::FailedToShow: Fire(OnAdFailedToShow, e.message); break;
    case AdEventKind::Closed: Fire(OnAdClosed); break;
    case AdEventKind::LeavingApplication: Fire(OnAdLeavingApplication); break;
    case AdEventKind::EarnedReward:
      spdlog::warn("Ads: an interstitial ad ({}) reported a reward; ignored", slot_->adUnitId());
      break;
  }
}

}  // namespace rr
