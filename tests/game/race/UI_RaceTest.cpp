// The HUD's exit popup: the back key holds it open, "No" closes it, "Yes" forfeits the race.
#include "tests/game/race/RaceFixture.h"

namespace rr::test {
namespace {

// MakeField puts in three racers, enough for the roster check, and StartScene runs every Start
// before the first key is injected.
class ExitPopUpTest : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    MakeField();
    StartScene();
  }
  // The key stays down until this is called with false. The frame lets the HUD see the change.
  void HoldBack(bool down) {
    Input::InjectKey(KeyCode::Escape, down);
    Frames(1);
  }
};

TEST_F(ExitPopUpTest, BackKeyOpensItAndNoClosesItAfterAFifthOfASecond) {
  HoldBack(true);
  EXPECT_TRUE(Shown(ui->exitPopUp));
  HoldBack(false);
  EXPECT_TRUE(Shown(ui->exitPopUp)) << "stays open once the key is let go";
  ui->PopUpExitNoButton();
  auto* clip = ui->exitPopUp->GetComponentInChildren<Animation>();
  EXPECT_TRUE(clip->IsPlaying("PopUpHide"));
  // This makes 5 frames, then 6 more: 0.22 s in all, just past the 0.2 s close.
  Seconds(0.1);
  EXPECT_TRUE(Shown(ui->exitPopUp));
  Seconds(0.12);
  EXPECT_FALSE(Shown(ui->exitPopUp));
  EXPECT_FALSE(LeftForMenu());
}

TEST_F(ExitPopUpTest, HeldBackKeyReopensItTheFrameAfterNoClosedIt) {
  HoldBack(true);
  ui->PopUpExitNoButton();
  // Twenty passes cover about 0.4 s, enough for one close but not for a second without another
  // press.
  int closedFrames = 0;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    if (!Shown(ui->exitPopUp)) {
      ++closedFrames;
      Frames(1);
      EXPECT_TRUE(Shown(ui->exitPopUp)) << "the held key brings it back";
    }
  }
  EXPECT_EQ(closedFrames, 1) << "No closes it once, 0.2 s after the press";
}

TEST_F(ExitPopUpTest, YesAfterTheFinishOverwritesTheStoredPlace) {
  gm->StartRaceTime();
  gm->PlayerFinished();
  gm->Finish();
  Seconds(2.1);
  // The stored 1 must be there first, or the -1 below would not prove that anything was
  // overwritten.
  ASSERT_EQ(Variables::place, 1);
  HoldBack(true);
  ui->PopUpExitYesButton();
  EXPECT_EQ(Variables::place, -1);
  EXPECT_TRUE(Variables::raceFinished);
  EXPECT_TRUE(Shown(ui->fadeOut));
  EXPECT_TRUE(LeftForMenu());
  Frames(1);
  EXPECT_EQ(world.activeSceneIndex(), 0) << "the menu replaces the race";
}

}  // namespace
}  // namespace rr::test
