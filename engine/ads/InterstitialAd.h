#pragma once
// A full-screen ad between two screens, for one ad unit id: load it, ask whether it is loaded,
// show it. Handlers run on the main thread; each load shows once.
#include <functional>
#include <string>

#include "engine/ads/AdSlot.h"

namespace rr {

class InterstitialAd {
 public:
  explicit InterstitialAd(std::string adUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpened;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;
  // The network could not show it (not loaded, another ad on screen): only logged by most games.
  std::function<void(const std::string& message)> OnAdFailedToShow;

  void LoadAd(const AdRequest& request = {});
  bool IsLoaded() const { return slot_->loaded(); }
  void Show();
  const std::string& adUnitId() const { return slot_->adUnitId(); }

 private:
  void Handle(const AdEvent& e);
  AdSlotPtr slot_;
};

}  // namespace rr
