#pragma once
// A rewarded ad for one ad unit id: load it, ask whether it is loaded, show it. The reward is
// earned only when the player watches the ad to its end. Handlers run on the main thread; each
// load shows once, after which the ad must be loaded again (or a new one made).
#include <functional>
#include <string>

#include "engine/ads/AdSlot.h"

namespace rr {

class RewardedAd {
 public:
  explicit RewardedAd(std::string adUnitId);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(const std::string& message)> OnAdFailedToShow;
  std::function<void(const AdReward& reward)> OnUserEarnedReward;
  std::function<void()> OnAdClosed;

  void LoadAd(const AdRequest& request = {});
  bool IsLoaded() const { return slot_->loaded(); }
  // Not loaded: reports FailedToShow.
  void Show();
  const std::string& adUnitId() const { return slot_->adUnitId(); }

 private:
  void Handle(const AdEvent& e);
  AdSlotPtr slot_;
};

}  // namespace rr
