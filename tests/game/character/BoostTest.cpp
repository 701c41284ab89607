// Boosts: the motor holds one at a time and times it; the HUD display counts down on its own.
#include "MotorFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/BoostUI.h"

namespace rr {
namespace {

// Checks the motor's speed and jump boosts on the MotorTest physics fixture, and the BoostUI
// countdown in a world of its own. The two are not connected here: BoostUI gets its duration
// through StartBoost and counts it down by itself as frames run. The display tests step frames of
// 0.1 s and read back label, fill, icon and tint, while the last test checks the number format
// alone.
TEST_F(MotorTest, SpeedBoostAddsToBaseForItsTimeAndASecondBoostIsIgnored) {
  PlayerMovement* m = RacingRacer(14);
  m->BoostSpeed(5, 3);
  Frames(1);
  // Rating 14 gives a base of 12, plus 5. Had the second boost replaced the first, this would
  // later read 21.
  EXPECT_FLOAT_EQ(m->Speed, 17);
  m->BoostSpeed(9, 10);  // neither stacks, extends nor replaces
  m->BoostJump(4, 10);
  Seconds(2.9f);
  EXPECT_FLOAT_EQ(m->Speed, 17);
  EXPECT_FLOAT_EQ(m->boostJump, 0);
  // Ends in the first frame that has counted more than 3 s (the clock runs after the speed model).
  Seconds(0.14f);
  EXPECT_FALSE(m->boostActive);
  Frames(1);
  EXPECT_FLOAT_EQ(m->Speed, 12);
  m->BoostJump(4, 1);
  EXPECT_TRUE(m->boostActive) << "a new boost once the first is over";
}

TEST_F(MotorTest, SpeedBoostShrinksWithThePulledBackStick) {
  PlayerMovement* m = RacingRacer(14);
  m->BoostSpeed(6, 3);
  m->verticalJoystick = -1;
  Frames(1);
  // The stick scales base and boost together: (12 + 6) * 0.3 = 5.4, not 12 * 0.3 + 6 = 9.6.
  EXPECT_NEAR(m->Speed, 18 * 0.3f, 1e-4f);
}

class BoostUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* hud = world.CreateObject("Boost");
    panel = world.CreateObject("Panel", &hud->transform());
    icon = world.CreateObject("Icon", &panel->transform())->AddComponent<Image>();
    back = panel->AddComponent<Image>();
    label = world.CreateObject("Time", &hud->transform())->AddComponent<Text>();
    fill = world.CreateObject("Fill", &panel->transform())->AddComponent<Image>();
    ui = hud->AddComponent<BoostUI>();
    ui->boost = panel;
    ui->currentIcon = icon;
    ui->background = back;
    ui->time = label;
    ui->timeFill = fill;
    ui->speedIcon = "Images/boost_speed";
    ui->jumpIcon = "Images/boost_jump";
    world.Tick(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  // Panel and label are siblings under the hud object, so hiding one does not hide the other and
  // both flags must be read.
  bool Shown() const { return panel->activeSelf() && label->gameObject().activeSelf(); }

  static constexpr float kFrame = 0.1f;
  World world;
  GameObject* panel = nullptr;
  Image *icon = nullptr, *back = nullptr, *fill = nullptr;
  Text* label = nullptr;
  BoostUI* ui = nullptr;
};

TEST_F(BoostUITest, HiddenAtCreationThenCountsDownWholeSecondsAndHidesBelowZero) {
  EXPECT_FALSE(Shown());
  ui->StartBoost(CollectableType::Speed, 3);
  EXPECT_TRUE(Shown());
  Frames(1);
  EXPECT_EQ(label->text, "3");
  EXPECT_NEAR(fill->fillAmount, 1, 1e-5f);
  std::vector<std::string> seen;
  // Starts at 1 for the frame already run above. The limit of 100 ends the loop if the display
  // never hides.
  int frames = 1;
  while (Shown() && frames < 100) {
    seen.push_back(label->text);
    Frames(1);
    ++frames;
  }
  // Shown from 3.0 down to 0.0 (31 frames of 0.1 s); hidden in the frame its time is below 0.
  EXPECT_EQ(frames, 32);
  for (const std::string& s : seen) EXPECT_NE(s.front(), '-') << s;
  EXPECT_EQ(seen.back(), "0");
  EXPECT_FALSE(ui->isActive);
}

TEST_F(BoostUITest, EachKindShowsItsIconAndTintAndANewPickUpRestartsTheCount) {
  ui->StartBoost(CollectableType::Speed, 5);
  EXPECT_EQ(icon->spritePath(), "Images/boost_speed");
  EXPECT_NEAR(back->color.r * 255, 61, 1e-3f);
  EXPECT_NEAR(back->color.g * 255, 132, 1e-3f);
  EXPECT_NEAR(back->color.b * 255, 164, 1e-3f);
  Frames(20);
  ui->StartBoost(CollectableType::Jump, 4);
  // About 3 s of the first boost are left by now, so a label of 4 shows that the new duration
  // replaces the rest instead of adding to it.
  Frames(1);
  EXPECT_EQ(label->text, "4");
  EXPECT_EQ(icon->spritePath(), "Images/boost_jump");
  EXPECT_EQ(back->color, Color(226 / 255.f, 72 / 255.f, 152 / 255.f, 1));
  ui->StartBoost(CollectableType::Coins, 2);  // not a boost kind: look stays, count restarts
  EXPECT_EQ(icon->spritePath(), "Images/boost_jump");
  EXPECT_FLOAT_EQ(ui->currentTime, 2);
}

// The halves 2.5 and 10.5 tell this from rounding to even, which would give 2 and 10.
TEST(BoostUIFormat, RoundsHalvesAwayFromZeroAndNeverWritesMinusZero) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{3, "3"}, {2.5f, "3"}, {2.49f, "2"}, {0.4f, "0"}, {-0.3f, "0"}, {10.5f, "11"}};
  for (const Case& c : cases) EXPECT_EQ(BoostUI::FormatSeconds(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace rr
