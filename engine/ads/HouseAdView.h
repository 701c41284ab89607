#pragma once
// The house network's full-screen ad: a backdrop that takes every press, a card with the
// creative's art and lines, a countdown and a close control. A rewarded ad pays (EarnedReward)
// when its countdown ends and may be closed at any time, forfeiting the reward before then; an
// interstitial ad offers its close control once its countdown ends. Closing reports Closed and
// removes the overlay. The overlay survives scene changes: an ad covers whatever runs.
#include <string>

#include "engine/ads/AdSettings.h"
#include "engine/ads/AdSlot.h"
#include "engine/core/Component.h"

namespace rr {

class Button;
class Image;
class Text;
class World;

class HouseAdView : public Component {
 public:
  struct Options {
    bool rewarded = true;
    float seconds = 15;  // rewarded: to the reward; interstitial: to the close control
    AdReward reward;
    bool testAd = false;
  };
  static constexpr int kSortingOrder = 10000;  // above every canvas of the game

  // Builds the overlay in `world` and reports Opening.
  static HouseAdView* Open(World& world, AdSlotPtr slot, const HouseCreative& creative, const Options& options);

  void Update() override;
  void OnDestroy() override;
  // The close control's handler.
  void CloseButton();

  float secondsLeft() const;
  bool rewardEarned() const { return earned_; }
  bool closeOffered() const;
  Button* closeControl() const { return close_; }
  Text* countdownText() const { return seconds_; }
  Text* captionText() const { return caption_; }
  const std::string& headline() const { return headline_; }

 private:
  void Refresh();

  AdSlotPtr slot_;
  Options options_;
  std::string headline_;
  float elapsed_ = 0;
  bool earned_ = false, closed_ = false;
  Button* close_ = nullptr;
  Text* seconds_ = nullptr;
  Text* caption_ = nullptr;
  Image* ring_ = nullptr;
};

}  // namespace rr
