// The house network: which loads it fills and when, what showing an ad does, and that its events
// reach the game only on the main thread.
#include <set>
#include <thread>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ads/AdFixture.h"

namespace rr::test {
namespace {

using HouseAds = AdFixture;
using Events = std::vector<std::string>;

// The fill rate decides for the shop unit alone: a test unit fills at rate 0, and an unknown unit
// fails even at rate 1.
TEST_F(HouseAds, LoadsAnswerAfterTheLoadTimeByUnitAndFill) {
  struct Case {
    const char* unit;
    float fillRate;
    const char* answer;
  } cases[] = {
      {kTestRewarded, 0, "loaded"},  // published test units fill whatever the fill rate
      {kShopUnit, 1, "loaded"},
      {kShopUnit, 0, "failed to load: No fill"},
      {"unit/nobody-knows", 1, "failed to load: No ad unit 'unit/nobody-knows' in this network"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " at fill " + std::to_string(c.fillRate));
    events.clear();
    UseNetwork(c.fillRate, 0.5f);
    RewardedAd ad(c.unit);
    Record(ad);
    ad.LoadAd();
    // 0.4 s and then 0.6 s in total lie on either side of the 0.5 s load time.
    Seconds(0.4f);
    EXPECT_EQ(events, Events{}) << "nothing before the load time";
    Seconds(0.2f);
    EXPECT_EQ(events, Events{c.answer});
    EXPECT_EQ(ad.IsLoaded(), std::string(c.answer) == "loaded");
  }
}

TEST_F(HouseAds, ASeededNetworkFillsTheSameLoadsEveryRun) {
  // Building the network again with seed 99 restarts its random choices. The 40 loads become a
  // string of 40 digits, '1' for a fill and '0' for none, so two runs compare as text.
  auto pattern = [&] {
    UseNetwork(0.5f, 0, 3, 2, 99);
    std::string filled;
    for (int i = 0; i < 40; ++i) {
      RewardedAd ad(kShopUnit);
      ad.LoadAd();
      // With a load time of 0 the answer is there after one frame.
      Frames(1);
      filled += ad.IsLoaded() ? '1' : '0';
    }
    return filled;
  };
  std::string first = pattern();
  EXPECT_EQ(pattern(), first);
  // Both digits must occur, or a network that gave one answer to every load would also pass the
  // comparison above.
  EXPECT_NE(first.find('1'), std::string::npos);
  EXPECT_NE(first.find('0'), std::string::npos) << "about half are filled";
}

TEST_F(HouseAds, ARewardedAdWatchedToTheEndPaysBeforeItCloses) {
  UseNetwork(1, 0, 3);
  RewardedAd ad(kShopUnit);
  Record(ad);
  ad.LoadAd();
  Frames(1);
  ad.Show();
  EXPECT_FALSE(ad.IsLoaded()) << "a load shows once";
  Frames(1);
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(View()->countdownText()->text, "3");
  // With the frame above this makes 2.9 s, just short of the 3 s that earn the reward; the next
  // 0.3 s bring it to 3.2 s.
  Seconds(2.8f);
  EXPECT_EQ(events, (Events{"loaded", "opening"}));
  Seconds(0.3f);
  EXPECT_EQ(events, (Events{"loaded", "opening", "earned 5 Coins"}));
  EXPECT_EQ(View()->captionText()->text, "Reward earned! Close the ad.");
  Seconds(5);
  EXPECT_EQ(events.size(), 3u) << "the ad stays until the player closes it, and pays once";
  ASSERT_TRUE(PressClose());
  // One frame lets the close reach the handlers and takes the HouseAd object out of the world.
  Frames(1);
  EXPECT_EQ(events, (Events{"loaded", "opening", "earned 5 Coins", "closed"}));
  EXPECT_EQ(View(), nullptr);
  EXPECT_EQ(world.Find("HouseAd"), nullptr);
}

TEST_F(HouseAds, ARewardedAdClosedBeforeItsEndPaysNothing) {
  UseNetwork(1, 0, 3);
  RewardedAd ad(kShopUnit);
  Record(ad);
  ad.LoadAd();
  Frames(1);
  ad.Show();
  // 2.5 s is short of the 3 s needed for the reward.
  Seconds(2.5f);
  ASSERT_TRUE(PressClose()) << "a rewarded ad can be left at any time";
  // Running on past the original end shows that no countdown outlives the closed ad and pays late.
  Seconds(3);
  EXPECT_EQ(events, (Events{"loaded", "opening", "closed"}));
}

TEST_F(HouseAds, AnInterstitialAdOffersItsCloseControlAfterItsCountdown) {
  UseNetwork(1, 0, 3, 2);
  InterstitialAd ad(kTestInterstitial);
  Record(ad);
  ad.LoadAd();
  Frames(1);
  ad.Show();
  // After 1.5 s of the 2 s countdown the control is still inactive, and the half second left is
  // shown as 1 s. A further 0.6 s makes 2.1 s and brings the control out.
  Seconds(1.5f);
  EXPECT_FALSE(PressClose());
  EXPECT_EQ(View()->captionText()->text, "You can close this in 1 s");
  Seconds(0.6f);
  ASSERT_TRUE(PressClose());
  Frames(1);
  EXPECT_EQ(events, (Events{"loaded", "opened", "closed"}));
}

// The same point, the middle of the screen, is pressed with the ad up and again after it closes.
// The second press reaches the button, which proves that the ad, and not the layout, stopped the
// first.
TEST_F(HouseAds, TheAdTakesThePressesMeantForTheGameBelow) {
  UseNetwork(1, 0);
  GameObject* canvas = world.CreateObject("GameCanvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>()->Stretch();
  GameObject* play = world.CreateObject("Play", &canvas->transform());
  play->AddComponent<RectTransform>()->sizeDelta = {400, 300};
  play->AddComponent<Image>();
  int presses = 0;
  play->AddComponent<Button>()->onClick.AddListener([&] { ++presses; });
  InterstitialAd ad(kTestInterstitial);
  ad.LoadAd();
  Frames(1);
  ad.Show();
  Frames(1);
  EXPECT_EQ(ui->ClickAt({640, 360}), nullptr);
  EXPECT_EQ(presses, 0);
  // 3 s is longer than the default interstitial countdown of 2 s, so the close control is active.
  Seconds(3);
  ASSERT_TRUE(PressClose());
  Frames(1);
  EXPECT_NE(ui->ClickAt({640, 360}), nullptr);
  EXPECT_EQ(presses, 1);
}

TEST_F(HouseAds, ShowingWhatCannotBeShownFails) {
  UseNetwork(1, 0);
  RewardedAd notLoaded(kShopUnit), first(kShopUnit), second(kShopUnit);
  Record(notLoaded);
  notLoaded.Show();
  Frames(1);
  EXPECT_EQ(events, Events{"failed to show: The ad is not loaded"});

  first.LoadAd();
  second.LoadAd();
  Frames(1);
  // The first part's failure is removed, and the two ads are recorded only after their loads, so
  // the list below holds nothing but the results of Show.
  events.clear();
  Record(first);
  Record(second);
  // Both ads are loaded, so the screen alone decides: the first takes it, the second is refused
  // because of the first, and the first's own repeat gets a different message.
  first.Show();
  second.Show();
  Frames(1);
  first.Show();
  Frames(1);
  EXPECT_EQ(events, (Events{"opening", "failed to show: Another ad is on screen",
                            "failed to show: The ad is already showing"}));
}

TEST_F(HouseAds, EventsReportedOnAnotherThreadArriveOnTheMainThreadAtTheNextFrame) {
  UseNetwork(1, 0);
  // The slot is used directly, without an ad or a load, so that the test picks the thread that
  // reports.
  auto slot = std::make_shared<AdSlot>(AdFormat::Rewarded, kShopUnit);
  std::thread::id heardOn;
  int heard = 0;
  slot->SetListener([&](const AdEvent&) {
    heardOn = std::this_thread::get_id();
    ++heard;
  });
  std::thread network([&] { slot->Report({AdEventKind::Loaded, {}, {}}); });
  // Joining first means that the report has been made and that no other thread touches heard while
  // it is read. The report has still changed neither the listener's count nor loaded(), as both
  // wait for the frame.
  network.join();
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(slot->loaded());
  Frames(1);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(heardOn, std::this_thread::get_id());
  EXPECT_TRUE(slot->loaded());
}

TEST_F(HouseAds, AHandlerMayReplaceTheAdThatCallsIt) {
  UseNetwork(1, 0, 1);
  auto ad = std::make_unique<RewardedAd>(kShopUnit);
  int rewards = 0;
  // As a game does: reload from the reward handler, dropping the ad that is still on screen.
  ad->OnUserEarnedReward = [&](const AdReward&) {
    ++rewards;
    // The assignment destroys the ad whose handler is running, so the code that called the handler
    // must not rely on that ad afterwards.
    ad = std::make_unique<RewardedAd>(kShopUnit);
    ad->LoadAd();
  };
  ad->LoadAd();
  Frames(1);
  ad->Show();
  // 1.5 s passes the 1 s countdown and leaves frames for the new ad's load, which takes no time of
  // its own.
  Seconds(1.5f);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(ad->IsLoaded()) << "the new ad loaded";
  ASSERT_TRUE(PressClose()) << "the old ad's screen still closes";
  Frames(2);
  EXPECT_EQ(View(), nullptr);
}

TEST(AdSettingsTest, TheAppsSettingsNameEveryPlacementAndThePublishedTestUnits) {
  const AdSettings& s = AdSettings::Get();
  std::set<std::string> ids;
  for (const char* placement : {"shop", "timedReward", "results"}) {
    std::string id = s.AdUnit(placement);
    EXPECT_FALSE(id.empty()) << placement;
    EXPECT_FALSE(s.IsTestUnit(id)) << placement;
    // A set drops duplicates, so two placements with the same unit would leave fewer than three
    // ids.
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 3u) << "one unit per placement";
  EXPECT_TRUE(s.IsTestUnit(s.testRewarded));
  EXPECT_TRUE(s.IsTestUnit(s.testInterstitial));
  EXPECT_FALSE(s.house.creatives.empty());
}

TEST(AdSettingsTest, OutOfRangeOrMistypedValuesFallBackToSafeOnes) {
  // The fill rate 7 is cut to 1 and the load time -2 is raised to 0. Text in place of a number
  // leaves the default, and the creative 3, which is not an object, is skipped, so one of the two
  // remains.
  auto s = AdSettings::Parse(nlohmann::json::parse(R"({"house": {"fillRate": 7, "loadSeconds": -2,
      "rewardedSeconds": "long", "creatives": [3, {"image": "Ads/x"}]}})"));
  EXPECT_EQ(s.house.fillRate, 1);
  EXPECT_EQ(s.house.loadSeconds, 0);
  EXPECT_EQ(s.house.rewardedSeconds, HouseAdSettings{}.rewardedSeconds);
  ASSERT_EQ(s.house.creatives.size(), 1u);
  EXPECT_EQ(s.AdUnit("shop"), "") << "no ids: nothing to load";
}

}  // namespace
}  // namespace rr::test
