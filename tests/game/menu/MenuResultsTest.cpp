// Coming back from a race: the celebration by place, the results popup's reveal, the payout by
// place and level (normal or doubled, once), the experience kept even if the popup is never
// closed, and a race that was left going straight to the menu.
#include <ostream>
#include <string>

#include "game/menu/RacePayout.h"
#include "tests/game/menu/ProgressionFixture.h"

namespace rr::test {
namespace {

// "Place1", "PlaceMinus1": readable test names in place of the cases' bytes.
std::string ResultsPlaceName(int place) {
  return place < 0 ? "PlaceMinus" + std::to_string(-place) : "Place" + std::to_string(place);
}

struct PayoutCase {
  int place, level;
  bool doubled;
  const char* placeLine;
  int coins, stars, exp;  // what the profile gains in all
};
void PrintTo(const PayoutCase& c, std::ostream* os) {
  *os << "place " << c.place << " at level " << c.level << (c.doubled ? ", doubled" : "");
}
class MenuPayoutTest : public ProgressionFixture, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(MenuPayoutTest, ThePopupPaysByPlaceAndLevelOnceItIsClosedOrDoubled) {
  const PayoutCase& c = GetParam();
  Variables::level = c.level;
  Variables::coins = 7;
  AfterRace(c.place);
  ToChoice();
  EXPECT_EQ(popUp->place->text, c.placeLine);
  EXPECT_EQ(popUp->rewardValue->text, std::to_string(RacePayout::Coins(100, c.place)));
  EXPECT_EQ(popUp->expValue->text, "+" + std::to_string(c.level * 10 / c.place));
  EXPECT_EQ(popUp->adReward->text, "x2");
  EXPECT_EQ(Variables::coins, 7) << "coins wait for the choice";
  if (c.doubled) menu->UserWatchAdButton();  // ads off: paid at once
  else menu->CloseAdPopUp();
  EXPECT_EQ(Variables::coins, 7 + c.coins);
  EXPECT_EQ(Variables::stars, c.stars);
  EXPECT_EQ(Variables::exp, c.exp);
  EXPECT_EQ(Clip(popUp->popUp), "PopUpHide");
  EXPECT_TRUE(Shown(menu->menuUI));
  EXPECT_EQ(menu->coins->text, std::to_string(7 + c.coins));
  const nlohmann::json saved = Saved();
  EXPECT_EQ(saved["coins"], 7 + c.coins);
  EXPECT_EQ(saved["stars"], c.stars);
  EXPECT_EQ(saved["exp"], c.exp);

  // The hidden controls, the advert closing late or a second press pay nothing more.
  menu->CloseAdPopUp();
  menu->GiveAdReward();
  menu->UserWatchAdButton();
  EXPECT_EQ(Variables::coins, 7 + c.coins);
  EXPECT_EQ(Variables::exp, c.exp);
  EXPECT_FALSE(menu->resultsPending());
  EXPECT_EQ(menu->results().coins, c.coins);
  EXPECT_EQ(menu->results().stars, c.stars);
  EXPECT_EQ(menu->results().exp, c.exp);
}

INSTANTIATE_TEST_SUITE_P(ByPlace, MenuPayoutTest,
                         ::testing::Values(PayoutCase{1, 1, false, "1st. Place!", 100, 3, 10},
                                           PayoutCase{1, 1, true, "1st. Place!", 200, 3, 20},
                                           PayoutCase{2, 1, false, "2nd. Place!", 50, 2, 5},
                                           PayoutCase{3, 5, false, "3rd. Place!", 33, 1, 16},
                                           PayoutCase{4, 2, false, "4th. Place", 25, 0, 5},
                                           PayoutCase{10, 1, false, "10th. Place", 10, 0, 1},
                                           PayoutCase{10, 1, true, "10th. Place", 20, 0, 2}),
                         [](const auto& info) {
                           const PayoutCase& c = info.param;
                           return ResultsPlaceName(c.place) + "Level" + std::to_string(c.level) +
                                  (c.doubled ? "Doubled" : "");
                         });

struct RevealCase {
  int place, stars;
  double adButtonAt;  // s after the popup appeared
};
void PrintTo(const RevealCase& c, std::ostream* os) { *os << "place " << c.place; }
class MenuRevealTest : public ProgressionFixture, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(MenuRevealTest, OnePartAfterAnotherAndTheChoiceLaterForEachStar) {
  const RevealCase& c = GetParam();
  AfterRace(c.place);
  ASSERT_TRUE(Shown(menu->raceCompletePopUp));
  // Shown during the menu's start, the popup starts in the next frame; each step then lands in
  // the first frame at or after its time, so the checks stand a frame and a half either side.
  const double t0 = Time::time + kFrame;
  auto before = [&](double s) { SecondsUntil([&] { return Time::time - t0 >= s - 0.03; }); };
  auto after = [&](double s) { SecondsUntil([&] { return Time::time - t0 >= s + 0.03; }); };
  auto starsShown = [&] { return Shown(popUp->star1) + Shown(popUp->star2) + Shown(popUp->star3); };
  before(3);
  EXPECT_FALSE(Shown(popUp->popUp));
  after(3);
  EXPECT_TRUE(Shown(popUp->popUp));
  EXPECT_FALSE(Shown(popUp->place));
  after(3.5);
  EXPECT_TRUE(Shown(popUp->place));
  EXPECT_FALSE(Shown(popUp->starsPanel));
  after(4);
  EXPECT_TRUE(Shown(popUp->starsPanel));
  EXPECT_EQ(starsShown(), 0);
  // A star every 0.2 s; without stars the reward follows the panel 0.5 s later.
  for (int i = 1; i <= c.stars; ++i) {
    after(4 + 0.2 * i);
    EXPECT_EQ(starsShown(), i);
  }
  before(4 + 0.2 * c.stars + 0.5);
  EXPECT_FALSE(Shown(popUp->rewardPanel));
  before(c.adButtonAt);
  EXPECT_TRUE(Shown(popUp->rewardPanel) && Shown(popUp->reward) && Shown(popUp->rewardValue) &&
              Shown(popUp->coinIcon) && Shown(popUp->expPanel) && Shown(popUp->expValue));
  EXPECT_FALSE(Shown(popUp->adButton));
  after(c.adButtonAt);
  EXPECT_TRUE(Shown(popUp->adButton));
  EXPECT_FALSE(Shown(popUp->closeButton));
  after(c.adButtonAt + 0.5);
  EXPECT_TRUE(Shown(popUp->closeButton));
  EXPECT_EQ(starsShown(), c.stars);
}

INSTANTIATE_TEST_SUITE_P(ByPlace, MenuRevealTest,
                         ::testing::Values(RevealCase{1, 3, 6.2}, RevealCase{2, 2, 6.0}, RevealCase{3, 1, 5.8},
                                           RevealCase{4, 0, 5.6}, RevealCase{10, 0, 5.6}),
                         [](const auto& info) { return ResultsPlaceName(info.param.place); });

struct CelebrationCase {
  int place;
  GameObject* MenuManager::*fx;  // the celebration shown, if any
  const char* sound;
};
void PrintTo(const CelebrationCase& c, std::ostream* os) { *os << "place " << c.place; }
class MenuCelebrationTest : public ProgressionFixture, public ::testing::WithParamInterface<CelebrationCase> {};

TEST_P(MenuCelebrationTest, EachPlaceCelebratesOrCommiseratesAndIsReported) {
  const CelebrationCase& c = GetParam();
  AfterRace(c.place);
  for (GameObject* MenuManager::*fx :
       {&MenuManager::fireworksFX, &MenuManager::confettiFX, &MenuManager::godRayFX, &MenuManager::coinsFX})
    EXPECT_EQ(Shown(menu->*fx), fx == c.fx);
  EXPECT_EQ(audio->audioName, c.sound);
  const bool podium = c.place >= 1 && c.place <= 3;
  EXPECT_EQ(TimesTriggered({"Victory1", "Victory3"}), podium ? 1 : 0);
  EXPECT_EQ(TimesTriggered({"Defeat1", "Defeat2", "Defeat3"}), podium ? 0 : 1);
  EXPECT_FALSE(Shown(menu->menuUI));
  ASSERT_EQ(Events("race_result").size(), 1u);
  EXPECT_EQ(Events("race_result")[0], nlohmann::ordered_json({{"place", c.place}}));
  ToChoice();
  menu->CloseAdPopUp();
  for (GameObject* fx : {menu->fireworksFX, menu->confettiFX, menu->godRayFX, menu->coinsFX}) EXPECT_FALSE(Shown(fx));
}

INSTANTIATE_TEST_SUITE_P(ByPlace, MenuCelebrationTest,
                         ::testing::Values(CelebrationCase{1, &MenuManager::fireworksFX, "You Win"},
                                           CelebrationCase{2, &MenuManager::confettiFX, "You Win"},
                                           CelebrationCase{3, &MenuManager::godRayFX, "You Win"},
                                           CelebrationCase{4, nullptr, "You Lose"},
                                           CelebrationCase{9, nullptr, "You Lose"}),
                         [](const auto& info) { return ResultsPlaceName(info.param.place); });

// −1 is what the race hands over when it was left or timed out; 0 is no place at all and must
// not divide the coins.
class MenuNoPlaceTest : public ProgressionFixture, public ::testing::WithParamInterface<int> {};

TEST_P(MenuNoPlaceTest, GoesStraightToTheMenuWithOnlyTheDefeatAndTheEvent) {
  const int place = GetParam();
  Variables::coins = 40;
  AfterRace(place);
  Seconds(8);
  EXPECT_TRUE(Shown(menu->menuUI));
  EXPECT_FALSE(Shown(menu->raceCompletePopUp));
  EXPECT_FALSE(Shown(menu->loadingScreen));
  for (GameObject* fx : {menu->fireworksFX, menu->confettiFX, menu->godRayFX, menu->coinsFX}) EXPECT_FALSE(Shown(fx));
  EXPECT_EQ(audio->audioName, "You Lose");
  EXPECT_GE(TimesTriggered({"Defeat1", "Defeat2", "Defeat3"}), 1);
  EXPECT_EQ(TimesTriggered({"Victory1", "Victory3"}), 0);
  ASSERT_EQ(Events("race_result").size(), 1u);
  EXPECT_EQ(Events("race_result")[0]["place"], place);
  EXPECT_FALSE(menu->resultsPending());
  menu->CloseAdPopUp();
  menu->GiveAdReward();
  EXPECT_EQ(Variables::coins, 40);
  EXPECT_EQ(Variables::stars, 0);
  EXPECT_EQ(Variables::exp, 0);
  EXPECT_EQ(Saved()["coins"], 40);
}

INSTANTIATE_TEST_SUITE_P(LeftOrNone, MenuNoPlaceTest, ::testing::Values(-1, 0),
                         [](const auto& info) { return ResultsPlaceName(info.param); });

using MenuResultsTest = ProgressionFixture;

TEST_F(MenuResultsTest, TheSecondGrantOfTheDoubleRewardCountsTheLevelTheFirstReached) {
  Variables::exp = 5;  // at level 1 the first +10 passes 10: level 2
  AfterRace(1);
  EXPECT_EQ(Variables::level, 2);
  ToChoice();
  menu->GiveAdReward();
  EXPECT_EQ(Variables::exp, 5 + 10 + 20);
  EXPECT_TRUE(Shown(menu->coinsFX));
}

TEST_F(MenuResultsTest, TheExperienceIsSavedAsThePopupOpensAndTheCoinsOnlyWhenItCloses) {
  AfterRace(1);
  // Nothing is closed: a restart now reads the experience but not the coins or the stars.
  const nlohmann::json saved = Saved();
  EXPECT_EQ(saved["exp"], 10);
  EXPECT_EQ(saved["coins"], 0);
  EXPECT_EQ(saved["stars"], 0);
  EXPECT_EQ(levels->levelPanel->currentExpValue, 10);
  EXPECT_TRUE(menu->resultsPending());
}

}  // namespace
}  // namespace rr::test
