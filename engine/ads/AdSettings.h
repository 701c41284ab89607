#pragma once
// The app's advertising settings, from assets/settings/ads.json: the production ad unit id of each
// placement, the network's published test ad unit ids, and how the house network behaves. Ad unit
// ids live here and nowhere in code.
//   { "adUnits": { "shop": "...", ... }, "testAdUnits": { "rewarded": "...", "interstitial": "..." },
//     "house": { "fillRate": 0.9, "loadSeconds": 0.8, "rewardedSeconds": 15, "interstitialSeconds": 5,
//                "seed": 0, "reward": { "type": "Reward", "amount": 1 },
//                "creatives": [ { "image": "Ads/skin_witch", "headline": "...", "tagline": "...",
//                                 "color": "#6B3FA0" } ] } }
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/AdTypes.h"
#include "engine/core/Math.h"

namespace rr {

// One full-screen advert of the house network: generated art and the lines printed beside it.
struct HouseCreative {
  std::string image;  // sprite asset path
  std::string headline;
  std::string tagline;
  Color color{0.18f, 0.23f, 0.4f, 1};  // the card behind the art
};

struct HouseAdSettings {
  float fillRate = 1;             // 0..1: share of loads of a production unit that get an ad
  float loadSeconds = 0.5f;       // s from a load request to its answer
  float rewardedSeconds = 15;     // s a rewarded ad must run before it pays
  float interstitialSeconds = 5;  // s before an interstitial ad can be closed
  unsigned seed = 0;              // fill draws: 0 from the clock, otherwise repeatable
  AdReward reward{"Reward", 1};   // what a rewarded ad reports as earned
  std::vector<HouseCreative> creatives;
};

struct AdSettings {
  std::map<std::string, std::string> adUnits;  // placement → production ad unit id
  std::string testRewarded;                    // published test ad unit ids: always filled
  std::string testInterstitial;
  HouseAdSettings house;

  // The placement's production id; empty (and an error line) when the settings have none.
  std::string AdUnit(const std::string& placement) const;
  bool IsTestUnit(const std::string& adUnitId) const {
    return !adUnitId.empty() && (adUnitId == testRewarded || adUnitId == testInterstitial);
  }
  bool IsKnownUnit(const std::string& adUnitId) const;

  static AdSettings Parse(const nlohmann::json& j);
  // Read from the assets on first use.
  static const AdSettings& Get();
  static void Set(AdSettings settings);  // tests
  static constexpr const char* kAssetPath = "settings/ads.json";
};

}  // namespace rr
