// The timed gift: its claim goes through the gift's advert, pays the remembered reward once per
// countdown, tells the player what was given and credits it by unit.
#include "engine/ads/RewardedAd.h"
#include "tests/game/menu/ShopSceneFixture.h"

#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"

namespace rr::test {
namespace {

using TimedGiftTest = ShopSceneFixture;

TEST_F(TimedGiftTest, EachUnitIsCreditedAndToldInItsOwnWords) {
  struct Case {
    TimedReward reward;
    const char* line;
    int coins, stars, drinks;
  } cases[] = {
      {{"Energy Drink", 2, "Images/energy_drink"}, "You got 2 Energy Drink!", 0, 0, 2},
      {{"Coins", 150, "Images/coin"}, "You got 150 Coins!", 150, 0, 0},
      {{"Stars", 3, "Images/star"}, "You got 3 Stars!", 0, 3, 0},
      {{"Mystery Box", 0, "Images/gift"}, "You got Mystery Box!", 0, 0, 0},
      {{"Hats", 4, "Images/gift"}, "You got 4 Hats!", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TearDown();
    SetUp();
    UseAds(0);
    RewardSettings::SetForTests("TimedGift", {4 * 3600.0, true, {c.reward}});
    StartScene();
    Frames(1);
    gift->ClaimButton();
    EXPECT_EQ(panel->rewardText->text, c.line);
    EXPECT_TRUE(Shown(panel->rewardPanel));
    EXPECT_EQ(panel->rewardIcon->spritePath(), c.reward.sprite);
    EXPECT_EQ(Variables::coins, c.coins);
    EXPECT_EQ(Variables::stars, c.stars);
    EXPECT_EQ(Variables::energyDrinks, c.drinks);
    EXPECT_GE(menu->updateValues, 1);
    Variables::LoadFrom(data.path());
    EXPECT_EQ(Variables::energyDrinks, c.drinks) << "saved";
  }
}

TEST_F(TimedGiftTest, TheGiftArrivesASecondAfterItsAdvertPaysAndTheClaimWaitsAgain) {
  StartScene();
  Frames(1);  // the gift advert has loaded
  ASSERT_TRUE(panel->claimButton->IsInteractable());
  EXPECT_EQ(panel->timeText->text, "Reward Ready!");
  gift->ClaimButton();
  ASSERT_NE(Advert(), nullptr);
  Seconds(kRewardedSeconds + 0.1f);
  EXPECT_EQ(Variables::coins, 0) << "earned, paid a second later";
  Seconds(1);
  EXPECT_EQ(Variables::coins, 150) << "the first gift of the settings";
  Frames(1);
  EXPECT_FALSE(panel->claimButton->IsInteractable());
  EXPECT_EQ(panel->timeText->text, "Next gift in 04:00:00");
  EXPECT_EQ(panel->timer->nextIndex(), 1);
}

TEST_F(TimedGiftTest, AClaimPressedAgainBeforeTheDelayedGiftArrivesPaysOnce) {
  StartScene();
  Frames(1);
  gift->ClaimButton();
  Seconds(kRewardedSeconds + 0.1f);
  Advert()->CloseButton();
  Frames(1);
  // The reward is earned and its step waits a second; meanwhile the claim is pressed again and,
  // with the next advert not loaded yet, its step runs at once.
  ASSERT_TRUE(panel->claimButton->IsInteractable());
  ads->timeRewardedAd = nullptr;
  gift->ClaimButton();
  Seconds(1.5f);
  EXPECT_EQ(Variables::coins, 150);
  EXPECT_EQ(Variables::energyDrinks + Variables::stars, 0) << "nor the next gift of the list";
  EXPECT_EQ(panel->timer->nextIndex(), 1);
}

TEST_F(TimedGiftTest, TheClaimControlWearsItsAdvertMarkOnlyWhileItCanBePressed) {
  StartScene();
  Frames(1);
  auto* dress = panel->claimButton->GetComponent<GiftButton_UI>();
  EXPECT_TRUE(Shown(dress->background));
  EXPECT_TRUE(Shown(dress->adImage));
  ads->timeRewardedAd = nullptr;  // no advert: the gift comes at once
  gift->ClaimButton();
  Frames(1);
  EXPECT_FALSE(Shown(dress->background));
  EXPECT_FALSE(Shown(dress->adImage));
}

TEST_F(TimedGiftTest, TheClockSetBackAnHourDoesNotShortenTheWait) {
  StartScene();
  ads->timeRewardedAd = nullptr;
  gift->ClaimButton();
  clock.Pass(3600);
  clock.SetWallBy(-3600);
  world = std::make_unique<World>();
  StartScene();
  Frames(1);
  EXPECT_EQ(panel->timeText->text, "Next gift in 03:00:00");
  EXPECT_FALSE(panel->claimButton->IsInteractable());
}

}  // namespace
}  // namespace rr::test
