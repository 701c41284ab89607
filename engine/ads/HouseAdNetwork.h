#pragma once
// Our own ad network, the default provider: full-screen creatives that advertise the game's own
// skins and modes. It knows the ad units of the settings; a load of a production unit is filled
// with the settings' fill rate after the settings' load time, a load of a test unit always is.
// Showing opens a HouseAdView over whatever scene is running.
#include <random>
#include <vector>

#include "engine/ads/AdProvider.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/Object.h"

namespace rr {

class HouseAdView;

class HouseAdNetwork : public AdProvider {
 public:
  explicit HouseAdNetwork(AdSettings settings);

  std::string Name() const override { return "house"; }
  void Initialize(std::function<void()> done) override;
  void Load(const AdSlotPtr& slot, const AdRequest& request) override;
  void Show(const AdSlotPtr& slot) override;
  void Update(float dt) override;

  size_t pendingLoads() const { return pending_.size(); }
  // The ad on screen, if any.
  HouseAdView* view() const;
  const AdSettings& settings() const { return settings_; }

 private:
  struct PendingLoad {
    AdSlotPtr slot;
    float due;          // on clock_
    std::string error;  // empty: filled
  };
  AdSettings settings_;
  std::vector<PendingLoad> pending_;
  float clock_ = 0;  // s of frames since the network was made
  std::mt19937 rng_;
  size_t nextCreative_ = 0;
  Ref<HouseAdView> view_;
};

}  // namespace rr
