// The race controller with its HUD, offline: scene start, the roster check, the countdown into
// the race clock, the live place, the finish and the time up, and the ways out.
#include "tests/game/race/RaceFixture.h"

#include "engine/net/Network.h"

namespace rr::test {
namespace {

using GameManagerTest = RaceFixture;

TEST_F(GameManagerTest, SceneStartShowsAFullClockAndHidesTheRacePanels) {
  MakeField();
  StartScene();
  EXPECT_EQ(gm->numberOfPlayers, 10);
  EXPECT_EQ(gm->raceTime, 120);
  EXPECT_EQ(gm->leftTime, 120);
  EXPECT_EQ(gm->UI, ui);
  EXPECT_EQ(ui->gm, gm);
  ASSERT_NE(gm->playerMovemment, nullptr);
  EXPECT_EQ(ui->timeClock->text, "2:00");
  EXPECT_EQ(ui->playersTotal->text, "10");
  for (const GameObject* g : {&ui->countDown->gameObject(), &ui->endRaceText->gameObject(), ui->clock, ui->players,
                              ui->fadeOut, ui->okButton, ui->punchPanel, &joystick->gameObject(), gm->punchButton})
    EXPECT_FALSE(Shown(g)) << g->name;
  EXPECT_TRUE(Shown(ui->fadeIn));
}

struct RosterCase {
  int racers;
  bool leaves;
};
// GoogleTest finds this by name and uses it to print the parameter in failure messages instead of
// raw bytes.
void PrintTo(const RosterCase& c, std::ostream* os) { *os << c.racers << " racers"; }
class RosterCheckTest : public RaceFixture, public testing::WithParamInterface<RosterCase> {};

TEST_P(RosterCheckTest, OneSecondInLeavesWhenTwoOrFewerRacersExist) {
  // The first racer is the local one, so the case with 0 racers also covers a scene without a
  // local racer.
  for (int i = 0; i < GetParam().racers; ++i) MakeRacer(0, i == 0);
  StartScene();
  // 0.9 s and then 1.1 s bracket the check made one second in: nothing may happen before it,
  // whatever the roster.
  Seconds(0.9);
  EXPECT_FALSE(LeftForMenu());
  Seconds(0.2);
  EXPECT_EQ(LeftForMenu(), GetParam().leaves);
  // -1 stands for leaving without a place, while 0 means that no result was set.
  EXPECT_EQ(Variables::place, GetParam().leaves ? -1 : 0);
  EXPECT_EQ(Variables::raceFinished, GetParam().leaves);
}
// 2 and 3 are the two sides of the limit.
INSTANTIATE_TEST_SUITE_P(Racers, RosterCheckTest,
                         testing::Values(RosterCase{0, true}, RosterCase{2, true}, RosterCase{3, false},
                                         RosterCase{10, false}));

// Online, the racers of a host slower to load than this device come after the first check: the
// race waits for them up to its start time, and leaves only when there are still too few then.
struct LateRosterCase {
  const char* what;
  double othersAt;  // s after the scene start that two more racers arrive (0: never)
  double startAt;   // s after the scene start that the race start time comes
  bool leaves;
};
void PrintTo(const LateRosterCase& c, std::ostream* os) { *os << c.what; }
class LateRosterTest : public RaceFixture, public testing::WithParamInterface<LateRosterCase> {};

TEST_P(LateRosterTest, OnlineTheCheckWaitsForRacersUntilTheStartTime) {
  const LateRosterCase& c = GetParam();
  gm->online = true;
  MakeRacer(0, true);
  StartScene();
  gm->maxServerTimeToStart = static_cast<int32_t>(Network::ServerTimestamp()) + 3600 * 1000;
  bool arrived = false, started = false;
  for (double t = kFrame; t < 10 && !LeftForMenu(); t += kFrame) {
    if (c.othersAt > 0 && !arrived && t >= c.othersAt) {
      MakeRacer(0, false, true);
      MakeRacer(0);
      arrived = true;
    }
    if (!started && t >= c.startAt) {
      gm->maxServerTimeToStart = static_cast<int32_t>(Network::ServerTimestamp());
      started = true;
    }
    Frames(1);
    if (LeftForMenu()) {
      EXPECT_GE(t, c.startAt) << "left before the start time";
      EXPECT_LE(t, c.startAt + 1.1) << "left long after the start time";
    }
  }
  EXPECT_EQ(LeftForMenu(), c.leaves);
  EXPECT_EQ(Variables::place, c.leaves ? -1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Arrivals, LateRosterTest,
                         testing::Values(LateRosterCase{"racers come before the start", 2.5, 8, false},
                                         LateRosterCase{"nobody comes by the start", 0, 3.5, true}));

TEST_F(GameManagerTest, CountdownRunsFromTheWaitingMessageToGoAndStartsTheClockSixSecondsLater) {
  MakeField();
  StartScene();
  auto* audio = AudioManager::Find();
  ASSERT_NE(audio, nullptr);
  gm->ReadyToStart();
  const double readyAt = Time::time;
  EXPECT_TRUE(gm->ready);
  EXPECT_TRUE(Shown(ui->countDown));
  EXPECT_EQ(ui->countDown->text, "Waiting for Players...");
  struct Step {
    double at;  // s after ReadyToStart
    const char* text;
    Color color;
    bool sound, racing, shown;
  };
  const Step steps[] = {
      {1.5, "Waiting for Players...", UI_Race::kRed, false, false, true},
      {2.5, "Ready?", UI_Race::kRed, false, false, true},
      {3.5, "3", UI_Race::kRed, true, false, true},
      {4.5, "2", UI_Race::kRed, true, false, true},
      {5.5, "1", UI_Race::kYellow, true, false, true},
      {6.5, "GO!", UI_Race::kGreen, true, true, true},
      {7.5, "GO!", UI_Race::kGreen, true, true, false},
  };
  for (const Step& s : steps) {
    Seconds(s.at - (Time::time - readyAt));
    SCOPED_TRACE(s.at);
    EXPECT_EQ(ui->countDown->text, s.text);
    EXPECT_EQ(ui->countDown->color, s.color);
    EXPECT_EQ(audio->countDownStarted, s.sound);
    EXPECT_EQ(gm->raceTimeStarted, s.racing);
    EXPECT_EQ(Shown(ui->clock), s.racing);
    EXPECT_EQ(Shown(ui->players), s.racing);
    EXPECT_EQ(Shown(ui->countDown), s.shown);
    EXPECT_EQ(Shown(joystick), s.racing);
    EXPECT_EQ(Shown(gm->punchButton), s.racing);
  }
  // The countdown starts in the first physics step after ready and GO! comes six seconds later;
  // each of its six waits may end up to a frame late.
  EXPECT_NEAR(gm->startTime - readyAt, 6.0 + 3.5 * kFrame, 3.5 * kFrame);
  EXPECT_TRUE(gm->playerMovemment->canRun || gm->playerMovemment->canRotate) << "racers enabled at GO!";
}

TEST_F(GameManagerTest, ClockCountsDownAndTimeUpEndsTheRaceWithoutAPlace) {
  Racer local = MakeField();
  Racer other = MakeRacer(5);
  StartScene();
  gm->StartRaceTime();
  Seconds(50.5);
  EXPECT_EQ(ui->timeClock->text, "1:09");
  EXPECT_EQ(gm->leftTime, 70);
  Seconds(119.9 - 50.5);
  EXPECT_FALSE(gm->finished);
  EXPECT_EQ(ui->timeClock->text, "0:00");
  Seconds(0.2);
  EXPECT_TRUE(gm->finished);
  EXPECT_EQ(ui->timeClock->text, "0:00");
  EXPECT_EQ(ui->endRaceText->text, "Time Up!");
  EXPECT_EQ(ui->endRaceText->color, UI_Race::kRed);
  EXPECT_TRUE(Shown(ui->endRaceText));
  EXPECT_TRUE(Shown(ui->okButton)) << "OK at once";
  EXPECT_FALSE(Shown(joystick)) << "the racers stand still: no controls";
  EXPECT_FALSE(Shown(gm->punchButton));
  EXPECT_FALSE(Shown(gm->fireworks));
  EXPECT_FALSE(Shown(gm->fireworks2));
  EXPECT_EQ(Variables::place, -1);
  EXPECT_TRUE(Variables::raceFinished);
  for (const Racer& r : {local, other}) {
    EXPECT_FALSE(r.motor->canRun);
    EXPECT_FALSE(r.motor->canRotate);
    EXPECT_FALSE(r.motor->canJump);
    EXPECT_TRUE(r.animator->GetBool("Idle"));
  }
  EXPECT_TRUE(local.motor->isFinished) << "the local racer sits down";
  // The clock no longer runs after the end; the place the OK button hands on stays -1.
  Seconds(3);
  EXPECT_EQ(ui->timeClock->text, "0:00");
  EXPECT_FALSE(LeftForMenu());
  ui->OkButton();
  EXPECT_TRUE(Shown(ui->fadeOut));
  EXPECT_TRUE(LeftForMenu());
  EXPECT_EQ(Variables::place, -1);
}

TEST_F(GameManagerTest, LivePlaceCountsOnlyRacersStrictlyAhead) {
  Racer local = MakeRacer(10, true);
  MakeRacer(10);
  MakeRacer(10, false, true);
  Racer ahead = MakeRacer(12);
  MakeRacer(3);
  StartScene();
  gm->StartRaceTime();
  Frames(1);
  // Only the racer at 12 is ahead of the local one at 10, so the place is 1 + 1 = 2. The two
  // standing level at 10 do not count, and neither does the one at 3.
  EXPECT_EQ(gm->currentPlace, 2);
  EXPECT_EQ(ui->playersFinished->text, "2");
  local.motor->transform().SetPosition({0, 0, 13});
  ahead.motor->isFinished = true;  // finished racers still count by where they stand
  Frames(1);
  EXPECT_EQ(ui->playersFinished->text, "1");
}

TEST_F(GameManagerTest, FinishGivesTheCrossingCountAsPlaceAndHandsItOnTwoSecondsLater) {
  MakeField();
  StartScene();
  gm->StartRaceTime();
  Frames(5);
  gm->PlayerFinished();  // somebody else first
  EXPECT_TRUE(Shown(ui->players));
  gm->PlayerFinished();
  gm->Finish();
  EXPECT_TRUE(gm->finished);
  EXPECT_EQ(gm->finishedPlace, 2);
  EXPECT_FALSE(Shown(ui->clock));
  EXPECT_FALSE(Shown(joystick));
  EXPECT_FALSE(Shown(gm->punchButton));
  EXPECT_EQ(ui->endRaceText->text, "Finished");
  EXPECT_TRUE(Shown(gm->fireworks));
  EXPECT_FALSE(Shown(gm->fireworks2));
  Seconds(1.1);
  EXPECT_EQ(ui->endRaceText->text, "2nd. Place!");
  EXPECT_TRUE(Shown(gm->fireworks2));
  EXPECT_FALSE(Shown(ui->okButton));
  EXPECT_EQ(Variables::place, 0);
  Seconds(1);
  EXPECT_TRUE(Shown(ui->okButton));
  EXPECT_EQ(Variables::place, 2);
  EXPECT_TRUE(Variables::raceFinished);
  // Finished: the clock stops and time up never comes on this device.
  const std::string clock = ui->timeClock->text;
  Seconds(120);
  EXPECT_EQ(ui->timeClock->text, clock);
  EXPECT_EQ(Variables::place, 2);
}

struct PauseCase {
  bool exitOnPause, paused, leaves;
};
void PrintTo(const PauseCase& c, std::ostream* os) {
  *os << (c.exitOnPause ? "exitOnPause " : "stay ") << (c.paused ? "paused" : "resumed");
}
class PauseTest : public RaceFixture, public testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, ResumingLeavesOnlyWhenExitOnPauseIsSet) {
  MakeField();
  // Set before the scene starts, as a setting stored with the scene would be.
  gm->exitOnPause = GetParam().exitOnPause;
  StartScene();
  gm->OnApplicationPause(GetParam().paused);
  EXPECT_EQ(LeftForMenu(), GetParam().leaves);
  EXPECT_EQ(Variables::place, GetParam().leaves ? -1 : 0);
}
// Leaving needs both the flag and a resume. Each of the first two rows changes one of these, and
// either change is enough to stay.
INSTANTIATE_TEST_SUITE_P(Flags, PauseTest,
                         testing::Values(PauseCase{false, false, false}, PauseCase{true, true, false},
                                         PauseCase{true, false, true}));

TEST_F(GameManagerTest, JoystickFeedsTheLocalRacerAndHidesWhenTheRoomServerIsOutOfReach) {
  Racer local = MakeField();
  StartScene();
  gm->StartRaceTime();
  joystick->SetOverride(0.5f, -0.25f);
  Frames(1);
  EXPECT_FLOAT_EQ(local.motor->horizontalJoystick, 0.5f);
  EXPECT_FLOAT_EQ(local.motor->verticalJoystick, -0.25f);
  // Without any network the embedded server, inside this process, is still there: bots race on.
  Device::SetOffline(true);
  Frames(1);
  EXPECT_FALSE(Shown(gm->noInternet));
  EXPECT_TRUE(Shown(joystick));
  EXPECT_TRUE(Shown(gm->punchButton));
  // A real server with neither a connection nor a network to reach it by is out of reach.
  Network::serverSettings.address = "192.0.2.1";
  Frames(1);
  Network::serverSettings = {};
  EXPECT_TRUE(Shown(gm->noInternet));
  EXPECT_FALSE(Shown(joystick));
  EXPECT_FALSE(Shown(gm->punchButton));
  EXPECT_FALSE(gm->finished) << "the race goes on";
}

// The speed level a hand-edited profile announces, read by the profile's rules: numbers truncate
// toward zero and clamp to 32 bits, number texts count, anything else reads 0.
TEST(SelectedSkinSpeed, ReadsTheProfileByItsRules) {
  struct Case {
    const char* speed;  // JSON
    int level;
  };
  const SkinName saved = Variables::skinSelected;
  const OrderedJson savedProfile = Variables::variablesJSON;
  Variables::skinSelected = SkinName::Biker;
  for (Case c : std::vector<Case>{{"4", 4}, {"2.9", 2}, {"-3.5", -3}, {"1e10", 2147483647}, {"-1e300", -2147483648},
                                  {"\"7\"", 7}, {"true", 0}, {"null", 0}, {"[1]", 0}}) {
    Variables::variablesJSON = OrderedJson::parse(std::string(R"({"mySkins": {"Biker": {"speed": )") + c.speed + "}}}");
    EXPECT_EQ(GameManager::SelectedSkinSpeed(), c.level) << c.speed;
  }
  Variables::skinSelected = saved;
  Variables::variablesJSON = savedProfile;
}

}  // namespace
}  // namespace rr::test
