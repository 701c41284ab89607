// Experience and levels: the threshold table, one level per gain however large, the event each
// level-up sends, the top level, and what the bar shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/profile/LevelManager.h"
#include "game/profile/Level_Panel.h"
#include "game/profile/Variables.h"

namespace rr {
namespace {

// Wires a LevelManager to a Level_Panel by hand, without a scene file. Level, experience and the
// recorded events are static and outlive each test, so SetUp and TearDown both reset them.
class LevelManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    Analytics::SetFileEnabled(false);
    Analytics::ClearRecent();
    Variables::level = 1;
    Variables::exp = 0;
    GameObject* g = world.CreateObject("MenuManager");
    levels = g->AddComponent<LevelManager>();
    panel = world.CreateObject("LevelPanel")->AddComponent<Level_Panel>();
    panel->level = world.CreateObject("Level")->AddComponent<Text>();
    panel->currentExp = world.CreateObject("Current")->AddComponent<Text>();
    panel->nextLevelExp = world.CreateObject("Next")->AddComponent<Text>();
    panel->expFill = world.CreateObject("Fill")->AddComponent<Image>();
    // Through this link a gain or an UpdateExp reaches the panel, which draws it on its next
    // frame.
    levels->levelPanel = panel;
  }
  void TearDown() override {
    Analytics::ClearRecent();
    Analytics::SetFileEnabled(true);
    Variables::level = 1;
    Variables::exp = 0;
  }
  // A frame: the panel redraws from what it was given.
  void Frame() { world.Tick(0.02f); }
  // The levels carried by the recorded "level_complete" events, in the order they were recorded;
  // other events are passed over.
  static std::vector<int> LevelEvents() {
    std::vector<int> out;
    for (const AnalyticsEvent& e : Analytics::Recent())
      if (e.name == "level_complete") out.push_back(e.data["level_index"].get<int>());
    return out;
  }

  // Owns every object the tests create; the two pointers below only refer into it.
  World world;
  LevelManager* levels = nullptr;
  Level_Panel* panel = nullptr;
};

// The index is the current level and the entry is the total experience that must be passed to
// leave it. Indexes end at 29, so level 30 has no entry and is the top.
TEST_F(LevelManagerTest, TheTableHoldsThirtyCumulativeThresholds) {
  ASSERT_EQ(levels->levelExp.size(), 30u);
  for (auto [level, threshold] : std::vector<std::pair<int, int>>{
           {0, 0}, {1, 10}, {2, 70}, {3, 190}, {9, 3290}, {10, 4390}, {19, 26590}, {20, 30790}, {29, 89890}})
    EXPECT_EQ(levels->levelExp[static_cast<size_t>(level)], threshold) << "level " << level;
}

// Experience must exceed the threshold, not just equal it: at level 1 a total of 10 stays and 11
// gives level 2. With 500 at once the totals run 500, 501, 502, 503, 504 against one threshold
// each: past 10, past 70, past 190, past that of level 4, and then short of that of level 5.
TEST_F(LevelManagerTest, EachGainRaisesAtMostOneLevelAndEachLevelUpIsReported) {
  struct Case {
    const char* what;
    int level, exp;
    std::vector<int> gains, levelsAfter;
  };
  const Case cases[] = {
      {"10 is not past 10; one more is", 1, 0, {10, 1}, {1, 2}},
      {"500 at once: one level per gain until the thresholds catch up", 1, 0, {500, 1, 1, 1, 1}, {2, 3, 4, 5, 5}},
      {"a gain at level 29 reaches the top", 29, 89890, {1}, {30}},
      {"at the top a gain is only added", 30, 95000, {30, 30}, {30, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the events of the case before would be counted in this one.
    Analytics::ClearRecent();
    Variables::level = c.level;
    Variables::exp = c.exp;
    std::vector<int> reached, expected;
    int exp = c.exp;
    for (size_t i = 0; i < c.gains.size(); ++i) {
      levels->GainExp(c.gains[i]);
      exp += c.gains[i];
      reached.push_back(Variables::level);
      // An event is expected only where the level differs from the one before the gain, which for
      // the first gain is the case's starting level. The 500 case thus expects 2, 3, 4, 5 and
      // nothing for its last gain.
      if (c.levelsAfter[i] != (i ? c.levelsAfter[i - 1] : c.level)) expected.push_back(c.levelsAfter[i]);
    }
    EXPECT_EQ(reached, c.levelsAfter);
    EXPECT_EQ(Variables::exp, exp) << "experience is cumulative";
    EXPECT_EQ(LevelEvents(), expected) << "one \"level_complete\" per level-up, with the new level";
  }
}

// The percentage is the whole total over the next threshold, not the progress since the last
// level. That is why 71 of 190 shows 37 right after reaching level 3.
TEST_F(LevelManagerTest, TheBarComparesTheTotalWithTheNextThreshold) {
  struct Case {
    int level, exp;
    const char* current;
    const char* next;
    float percent;
  };
  const Case cases[] = {
      {1, 0, "0", "10", 0},
      {2, 40, "40", "70", 57},      // 4000 / 70, the remainder dropped
      {3, 71, "71", "190", 37},     // just reached level 3: not an empty bar
      {29, 89000, "89000", "89890", 99},
      {30, 95000, "95000", "MAX", 100},  // the top: full
      {0, 5, "5", "0", 100},             // a hand-edited level 0 has no threshold to divide by
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.exp));
    Variables::level = c.level;
    Variables::exp = c.exp;
    levels->UpdateExp();
    // UpdateExp only hands over the values; the texts and the fill are read after the panel has
    // had its frame.
    Frame();
    EXPECT_EQ(panel->level->text, std::to_string(c.level));
    EXPECT_EQ(panel->currentExp->text, c.current);
    EXPECT_EQ(panel->nextLevelExp->text, c.next);
    EXPECT_EQ(panel->expFillValue, c.percent);
    // The fill runs from 0 to 1 while `expFillValue` runs to 100, so 57 percent is a fill of 0.57.
    EXPECT_FLOAT_EQ(panel->expFill->fillAmount, std::min(1.f, c.percent * 0.01f));
  }
}

// The results grant experience while the main menu (and the panel in it) is hidden behind their
// popup: the flourish must wait for the panel to be on screen, and only a level gained makes one.
TEST_F(LevelManagerTest, ALevelGainedIsCelebratedOnceThePanelIsOnScreen) {
  // The panel, badge and notice all hang under this object, so switching it off hides them
  // together, as the results popup does.
  GameObject* menuUI = world.CreateObject("MenuUI");
  panel->transform().SetParent(&menuUI->transform());
  panel->levelBadge = world.CreateObject("LevelStar", &menuUI->transform());
  panel->levelUpNotice = world.CreateObject("LevelUpNotice", &menuUI->transform());
  // The clips last 5 s, longer than the 1 s spent hidden below, so a flourish started too early
  // would still be playing when it is checked.
  for (auto [g, clip] : {std::pair{panel->levelBadge, "LevelUp"}, {panel->levelUpNotice, "LevelUpNotice"}})
    g->AddComponent<Animation>()->AddClip(std::make_shared<AnimationClip>(clip, 5.f), clip);
  panel->levelUpNotice->SetActive(false);
  auto badgePlaying = [&] { return panel->levelBadge->GetComponent<Animation>()->isPlaying(); };

  struct Case {
    const char* what;
    int level, exp, gain;
    bool celebrated;
  };
  // In the first case 5 + 10 = 15 passes 10 and gives level 2; in the second 20 + 10 = 30 stays
  // below 70.
  const Case cases[] = {
      {"a level gained", 1, 5, 10, true},
      {"experience without a level", 2, 20, 10, false},
      {"a gain at the top", 30, 95000, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The level is set directly here and jumps between cases, from 2 to 30 for the last one. That
    // must not count as a level gained: only GainExp may cause a flourish.
    Variables::level = c.level;
    Variables::exp = c.exp;
    // The badge's clip may still be running from the case before and would spoil the check made
    // while hidden.
    panel->levelBadge->GetComponent<Animation>()->Stop();
    menuUI->SetActive(false);
    levels->GainExp(c.gain);
    // Frames pass with the menu hidden, so a celebration that did not wait would be started and
    // lost here.
    world.RunFor(1, 0.02f);
    EXPECT_FALSE(badgePlaying()) << "not while hidden";
    menuUI->SetActive(true);
    Frame();
    EXPECT_EQ(badgePlaying(), c.celebrated);
    EXPECT_EQ(panel->levelUpNotice->activeSelf(), c.celebrated);
    // The extra 0.1 s is five frames of slack past the notice's own time. It also leaves the
    // notice hidden for the next case.
    world.RunFor(panel->noticeSeconds + 0.1f, 0.02f);
    EXPECT_FALSE(panel->levelUpNotice->activeSelf()) << "the notice goes again";
  }
}

}  // namespace
}  // namespace rr
