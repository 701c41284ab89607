// The menu's three advert placements: which reward an advert pays, when, and that an advert that
// fails or is left early pays nothing.
#include "engine/ads/AdSettings.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "tests/game/menu/ShopSceneFixture.h"

namespace rr::test {
namespace {

using MenuAdsTest = ShopSceneFixture;

// Two earned adverts in a row, the gift and then a shop item, go through the same ads object,
// whose type follows the latest request. The amounts tell the payments apart: coins stay at 150
// while energyDrinks becomes 1, so a type left over from the gift would show up as extra coins.
TEST_F(MenuAdsTest, AnEarnedRewardPaysThePlacementAskedForLast) {
  StartScene();
  shop->ShowPopUp();
  Frames(1);
  gift->ClaimButton();
  EXPECT_EQ(ads->type, AdType::TIMED_REWARD_AD);
  WatchAdvertToTheEnd();
  Seconds(1.2f);
  EXPECT_EQ(Variables::coins, 150) << "the gift";
  Frames(1);  // the placements loaded again after the reward
  Item(2)->ClickButton();
  EXPECT_EQ(ads->type, AdType::SHOP_AD);
  WatchAdvertToTheEnd();
  Seconds(1.2f);
  EXPECT_EQ(Variables::energyDrinks, 1) << "the shop item, not a second gift";
  EXPECT_EQ(Variables::coins, 150);
  EXPECT_TRUE(Item(2)->adquired);
}

TEST_F(MenuAdsTest, TheDoubleRewardIsPaidWhenTheInterstitialCloses) {
  StartScene();
  Frames(1);
  ads->WatchInterstialAd();
  Frames(1);
  ASSERT_NE(Advert(), nullptr);
  // Runs a second past kInterstitialSeconds with the advert still open, so the zero below shows
  // that time alone pays nothing.
  Seconds(kInterstitialSeconds + 1);
  EXPECT_EQ(menu->doubleRewards, 0) << "not while it is on screen";
  Advert()->CloseButton();
  Frames(1);
  EXPECT_EQ(menu->doubleRewards, 1);

  ads->CheckInterstialdAd();  // the next results popup loads it again
  Frames(1);
  ads->interAd = nullptr;  // and here, nothing could be loaded
  ads->WatchInterstialAd();
  // No frame runs between the request and this check, so the count has to go from 1 to 2 inside
  // the call itself.
  EXPECT_EQ(menu->doubleRewards, 2) << "paid at once";
}

TEST_F(MenuAdsTest, AdvertsThatFailToLoadOrToShowPayNothing) {
  UseAds(0);
  StartScene();
  Frames(2);
  EXPECT_NE(ads->logs.find("HandleRewardedAdFailedToLoad event received with message: No fill"), std::string::npos);
  EXPECT_NE(ads->logs.find("HandleFailedToReceiveAd event received with message: No fill"), std::string::npos);
  EXPECT_EQ(Variables::coins + Variables::stars + Variables::energyDrinks, 0);
  EXPECT_EQ(menu->doubleRewards, 0);

  // A loaded shop advert that cannot be shown (another advert covers the screen).
  UseAds(1);
  // The new World is built before the assignment destroys the old one. Pointers taken from the
  // first scene must not be used after this.
  world = std::make_unique<World>();
  StartScene();
  shop->ShowPopUp();
  Frames(1);
  // The interstitial has to be up before the item is clicked, because it is what blocks the shop
  // advert.
  ads->WatchInterstialAd();
  Frames(1);
  Item(0)->ClickButton();
  Frames(2);
  EXPECT_NE(ads->logs.find("HandleRewardedAdFailedToShow event received with message: Another ad is on screen"),
            std::string::npos);
  EXPECT_EQ(Variables::coins, 0);
  EXPECT_FALSE(Item(0)->adquired);
  EXPECT_EQ(Mark(0), 0) << "still on offer";
}

// Leaves a shop advert and then a gift advert halfway. The two halves add up to one full
// kRewardedSeconds, so watch time carried from the first advert into the second would appear here
// as a reward.
TEST_F(MenuAdsTest, ARewardedAdvertClosedEarlyPaysNothing) {
  StartScene();
  shop->ShowPopUp();
  Frames(1);
  Item(1)->ClickButton();
  Seconds(kRewardedSeconds / 2);
  Advert()->CloseButton();
  Frames(1);
  gift->ClaimButton();
  Seconds(kRewardedSeconds / 2);
  Advert()->CloseButton();
  // Longer than the 1.2 s after which earned rewards are checked above, so a late payment would be
  // caught too.
  Seconds(2);
  EXPECT_EQ(Variables::stars, 0);
  EXPECT_EQ(Variables::coins, 0);
  EXPECT_FALSE(Item(1)->adquired);
  EXPECT_TRUE(panel->timer->canClaim()) << "the gift is still there to claim";
}

TEST_F(MenuAdsTest, PlacementsUseTheSettingsIdsOrTheTestIdsInDevelopment) {
  AdSettings s = AdSettings::Get();
  s.testRewarded = "test/any-rewarded";
  s.testInterstitial = "test/any-interstitial";
  AdSettings::Set(s);
  StartScene();
  EXPECT_EQ(ads->shopAd->adUnitId(), "test/shop");
  EXPECT_EQ(ads->timeRewardedAd->adUnitId(), "test/gift");
  EXPECT_EQ(ads->interAd->adUnitId(), "test/results");

  Device::SetDevelopment(true);
  world = std::make_unique<World>();
  StartScene();
  EXPECT_EQ(ads->shopAd->adUnitId(), "test/any-rewarded");
  EXPECT_EQ(ads->timeRewardedAd->adUnitId(), "test/any-rewarded");
  EXPECT_EQ(ads->interAd->adUnitId(), "test/any-interstitial");
  // Static state that outlives this test, so it is put back. The checks above are EXPECTs, which
  // let the test reach this line even when they fail.
  Device::SetDevelopment(false);
}

TEST_F(MenuAdsTest, ACheckReplacesEveryRewardedAdvertThatIsNotLoaded) {
  UseAds(0);
  StartScene();
  Frames(1);
  // Kept for its address only: once the check has replaced the advert, this pointer must not be
  // dereferenced.
  RewardedAd* before = ads->shopAd.get();
  ads->logs.clear();
  ads->CheckRewardedAd();
  EXPECT_NE(ads->shopAd.get(), before);
  EXPECT_EQ(ads->logs, "\n CheckAd: Ad is Not Loaded\n CheckAd: Ad is Not Loaded");
}

}  // namespace
}  // namespace rr::test
