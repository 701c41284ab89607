/*
 * Runs ads in a small world with a 1280 by 720 screen and time that moves when a test steps it.
 * UseNetwork installs a provider in the static MobileAds, Record turns an ad's callbacks into
 * strings in events, and Seconds or Frames step the world so that loads and countdowns move on.
 * MobileAds outlives a single test, so it is reset both before and after one. A test calls
 * UseNetwork before it loads an ad, shows an ad or asks for the view.
 */
#pragma once
// A world with the UI on a virtual screen and the house network with settings a test chooses;
// every ad event a test ad reports is written down in order. One frame is 0.1 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdSettings.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/ads/HouseAdView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace rr::test {

class AdFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;
  static constexpr const char* kShopUnit = "unit/shop";
  static constexpr const char* kTestRewarded = "unit/test-rewarded";
  static constexpr const char* kTestInterstitial = "unit/test-interstitial";

  void SetUp() override {
    MobileAds::Reset();
    world.MakeCurrent();
    ui = &world.AddSystem<UiSystem>(world);
    // Presses come from ClickAt, so the machine's own pointer must not mix in.
    ui->SetPointerFromInput(false);
    ui->SetScreenSize(1280, 720);
  }
  void TearDown() override { MobileAds::Reset(); }

  // The house network with these behaviours; the test units always fill.
  HouseAdNetwork& UseNetwork(float fillRate, float loadSeconds, float rewardedSeconds = 3, float interstitialSeconds = 2,
                             unsigned seed = 7) {
    AdSettings s;
    // Shop is the one placement with a unit, so an id that is neither this one nor a test unit is
    // refused as unknown.
    s.adUnits = {{"shop", kShopUnit}};
    s.testRewarded = kTestRewarded;
    s.testInterstitial = kTestInterstitial;
    s.house.fillRate = fillRate;
    s.house.loadSeconds = loadSeconds;
    s.house.rewardedSeconds = rewardedSeconds;
    s.house.interstitialSeconds = interstitialSeconds;
    s.house.seed = seed;
    s.house.reward = {"Coins", 5};
    s.house.creatives = {{"Ads/mode_race", "Ten racers", "One line", {}}};
    // The reference is taken before the move gives the network away, and is good for as long as
    // MobileAds keeps this provider.
    auto net = std::make_unique<HouseAdNetwork>(s);
    HouseAdNetwork& ref = *net;
    MobileAds::SetProvider(std::move(net));
    MobileAds::Initialize();
    return ref;
  }

  // The handlers hold this, so a recorded ad must not report after the fixture is gone. Two
  // recorded ads write to the same list, which shows their order but not which one spoke.
  void Record(RewardedAd& ad) {
    ad.OnAdLoaded = [this] { events.push_back("loaded"); };
    ad.OnAdFailedToLoad = [this](const std::string& m) { events.push_back("failed to load: " + m); };
    ad.OnAdOpening = [this] { events.push_back("opening"); };
    ad.OnAdFailedToShow = [this](const std::string& m) { events.push_back("failed to show: " + m); };
    ad.OnUserEarnedReward = [this](const AdReward& r) {
      // The cast drops any fraction, so a reward of 5 reads "earned 5 Coins".
      events.push_back("earned " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
    };
    ad.OnAdClosed = [this] { events.push_back("closed"); };
  }
  void Record(InterstitialAd& ad) {
    ad.OnAdLoaded = [this] { events.push_back("loaded"); };
    ad.OnAdFailedToLoad = [this](const std::string& m) { events.push_back("failed to load: " + m); };
    ad.OnAdOpened = [this] { events.push_back("opened"); };
    ad.OnAdFailedToShow = [this](const std::string& m) { events.push_back("failed to show: " + m); };
    ad.OnAdClosed = [this] { events.push_back("closed"); };
  }

  // Time moves in steps of 0.1 s, so tests keep about a frame of slack on both sides of a
  // deadline.
  void Seconds(float s) { world.RunFor(s, kFrame); }
  void Frames(int n) { world.StepFrames(n, kFrame); }
  // The cast holds only while the provider is the house network. The result is null when no ad is
  // on screen.
  HouseAdView* View() { return static_cast<HouseAdNetwork&>(MobileAds::Provider()).view(); }
  // Presses the ad's close control as a player would, at its place on the screen.
  bool PressClose() {
    HouseAdView* v = View();
    if (!v) return false;
    // Layout comes first so that the rectangle read below matches what is on the screen now.
    ui->Layout();
    Button* close = v->closeControl();
    // An interstitial keeps this control inactive during its countdown, and the false here is how
    // tests see that.
    if (!close->gameObject().activeInHierarchy()) return false;
    return ui->ClickAt(close->GetComponent<RectTransform>()->rect().center()) != nullptr;
  }

  World world;
  UiSystem* ui = nullptr;
  std::vector<std::string> events;
};

}  // namespace rr::test
