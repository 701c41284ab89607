// The timed-reward countdown: when a claim is allowed, what survives a restart, and that neither
// a clock set back nor one set forward by hand, nor a broken record, pays early.
#include "tests/engine/rewards/TimerFixture.h"

namespace rr::test {
namespace {

using TimedRewardsTest = TimerFixture;

// Checks the timer's rules by moving the fixture's wall and boot clocks separately and restarting
// the app between readings. Timer() creates a started timer whose notices are counted in the
// fixture, ClaimedGift() puts a full four-hour wait ahead, and Restart() swaps in a new world so
// that just the stored record carries over. The table tests call SetUp and TearDown by hand around
// each row, so that no record or clock change leaks into the next.
TEST_F(TimedRewardsTest, AFreshInstallStartsEachTimerAsItsSettingsSay) {
  TimedRewards* reset = Timer("Reset");
  EXPECT_EQ(initialized, 1);
  EXPECT_FALSE(initError);
  EXPECT_FALSE(reset->canClaim());
  EXPECT_EQ(reset->RemainingText(), "24:00:00");
  EXPECT_EQ(canClaims, 0);

  TimedRewards* gift = Timer("Gift");
  EXPECT_TRUE(gift->canClaim()) << "the first gift waits for nobody";
  // Both timers share the fixture's counters; Reset left this at 0, so the one notice is Gift's.
  EXPECT_EQ(canClaims, 1);
  EXPECT_EQ(gift->RemainingText(), "00:00:00");
}

TEST_F(TimedRewardsTest, TheCountdownEndsWithOneNoticeAndAClaimStartsTheNextOne) {
  TimedRewards* gift = ClaimedGift();
  // Gift was ready at first start and has already sent one notice; clearing it leaves the later
  // count to the end of the countdown alone.
  canClaims = 0;
  EXPECT_EQ(claims, std::vector<int>{0});
  EXPECT_EQ(gift->RemainingText(), "04:00:00");
  EXPECT_FALSE(gift->Claim(0)) << "no second claim before the countdown ends";
  EXPECT_EQ(claims.size(), 1u);

  // Half a second stays open: it must show as 00:00:01 and not as zero, because a claim is still
  // refused.
  clock.Pass(4 * kHour - 0.5);
  gift->UpdateTimer();
  EXPECT_EQ(gift->RemainingText(), "00:00:01") << "whole seconds round up";
  EXPECT_FALSE(gift->canClaim());
  clock.Pass(0.5);
  gift->UpdateTimer();
  // A second update on a finished countdown must not send the notice again.
  gift->UpdateTimer();
  EXPECT_TRUE(gift->canClaim());
  EXPECT_EQ(canClaims, 1);
  EXPECT_EQ(gift->nextIndex(), 1);
  EXPECT_TRUE(gift->Claim(1));
  EXPECT_EQ(gift->nextIndex(), 2);
  EXPECT_EQ(gift->RemainingSeconds(), 4 * kHour);
}

TEST_F(TimedRewardsTest, TheWaitAndTheNextGiftSurviveARestart) {
  ClaimedGift();
  clock.Pass(1 * kHour);
  // Restart destroys the old world and its timer, so the returned pointer has to replace any
  // earlier one.
  TimedRewards* gift = Restart("Gift");
  EXPECT_EQ(gift->RemainingText(), "03:00:00");
  EXPECT_EQ(gift->nextIndex(), 1);
  EXPECT_EQ(canClaims, 0);
  // One hour before the restart and three after it make up the full four, and Restart has zeroed
  // the counters, so the notice counted next comes from the new timer.
  clock.Pass(3 * kHour);
  gift = Restart("Gift");
  EXPECT_TRUE(gift->canClaim());
  EXPECT_EQ(canClaims, 1);
}

TEST_F(TimedRewardsTest, ChangingTheDeviceClockNeverShortensTheWait) {
  struct Case {
    const char* what;
    double wallChange;  // s the player moves the clock, an hour into the wait
    bool restart;       // the app is closed and started again afterwards
  } cases[] = {
      {"set back an hour while running", -kHour, false},
      {"set back an hour, then restarted", -kHour, true},
      {"set forward a day while running", 24 * kHour, false},
      {"set forward a day, then restarted", 24 * kHour, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TimedRewards* gift = ClaimedGift();
    clock.Pass(kHour);
    // Moves the wall clock alone. The boot clock still shows one hour since the claim under the
    // same boot id, so every row expects 4 h - 1 h = 03:00:00.
    clock.SetWallBy(c.wallChange);
    if (c.restart) gift = Restart("Gift");
    gift->UpdateTimer();
    EXPECT_FALSE(gift->canClaim());
    EXPECT_EQ(gift->RemainingText(), "03:00:00");
    clock.Pass(3 * kHour);
    gift->UpdateTimer();
    EXPECT_TRUE(gift->canClaim());
    TearDown();
  }
}

TEST_F(TimedRewardsTest, AfterADeviceRestartTheWallClockCountsButNeverBackwards) {
  struct Case {
    const char* what;
    double offFor;     // s from the claim to the restart, by the wall clock
    double sinceBoot;  // s it has run since
    // Row one: the wall clock gained 3600 s, so 3 h are left. Row two: the wall clock lies before
    // the claim, so just the 20 s since boot count, and 14400 - 20 = 14380 s is 03:59:40. Row
    // three: the same, with 3600 s since boot.
    const char* left;
  } cases[] = {
      {"back an hour later", kHour, 20, "03:00:00"},
      {"the clock put before the claim", -2 * kHour, 20, "03:59:40"},
      {"the clock put back, the device up for an hour", -2 * kHour, kHour, "03:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ClaimedGift();
    clock.Reboot(c.offFor);
    // Has to follow Reboot, which sets the boot clock to 20 itself.
    clock.now.boot = c.sinceBoot;
    TimedRewards* gift = Restart("Gift");
    EXPECT_EQ(gift->RemainingText(), c.left);
    TearDown();
  }
}

TEST_F(TimedRewardsTest, ABrokenRecordRestartsTheCountdownInsteadOfPaying) {
  // Each record is damaged in one way: not JSON, no fields, a negative or textual remaining time,
  // no next index, an unexpected version. The last two carry a remaining time of 0, so a reader
  // that ignored the damage would allow a claim at once.
  const char* records[] = {
      "not json",
      "{}",
      R"({"v":1,"remaining":-5,"wall":1.8e9,"boot":5000,"bootId":"boot-a","next":0})",
      R"({"v":1,"remaining":"soon","wall":1.8e9,"boot":5000,"bootId":"boot-a","next":0})",
      R"({"v":1,"remaining":0,"wall":1.8e9,"boot":5000,"bootId":"boot-a"})",
      R"({"v":9,"remaining":0,"wall":1.8e9,"boot":5000,"bootId":"boot-a","next":0})",
  };
  for (const char* record : records) {
    SCOPED_TRACE(record);
    SetUp();
    Prefs::SetString("TimedRewards_Gift", record);
    TimedRewards* gift = Timer("Gift");
    EXPECT_EQ(initialized, 1);
    // Damage is not reported as an error, unlike missing settings; the timer falls back to a full
    // wait.
    EXPECT_FALSE(initError);
    EXPECT_FALSE(gift->canClaim()) << "a ready-at-first-start timer is not ready after damage";
    EXPECT_EQ(gift->RemainingText(), "04:00:00");
    EXPECT_EQ(canClaims, 0);
    TearDown();
  }
  // Stored as another kind of value altogether.
  SetUp();
  // An integer sits under the key where the timer keeps its text record; this too must not count
  // as a fresh install, which would be ready. The fixture's own TearDown ends this last case.
  Prefs::SetInt("TimedRewards_Gift", 0);
  EXPECT_FALSE(Timer("Gift")->canClaim());
}

TEST_F(TimedRewardsTest, ATimerWithoutSettingsReportsAnErrorAndNeverAllowsAClaim) {
  TimedRewards* t = Timer("Nope");
  EXPECT_EQ(initialized, 1);
  EXPECT_TRUE(initError);
  EXPECT_NE(initMessage.find("Nope"), std::string::npos);
  // A further update must leave the count at one.
  t->UpdateTimer();
  EXPECT_EQ(initialized, 1) << "not retried every frame";
  EXPECT_FALSE(t->Claim(0));
}

TEST(TimedRewardsText, HoursMinutesAndSecondsInTwoDigits) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{0, "00:00:00"}, {-3, "00:00:00"}, {0.2, "00:00:01"}, {59, "00:00:59"},
               {3599.5, "01:00:00"}, {4 * 3600 - 1, "03:59:59"}, {86400, "24:00:00"}};
  // Fractions round up before the split, so 3599.5 becomes 3600 and carries into the hour.
  // Negative time shows as zero, and 86400 stays 24 hours instead of wrapping to a new day.
  for (const Case& c : cases) EXPECT_EQ(TimedRewards::FormatHms(c.seconds), c.text) << c.seconds;
}

TEST(RewardSettingsTest, PeriodsReadAsClockTimesOrSeconds) {
  using J = nlohmann::json;
  EXPECT_EQ(RewardSettings::ParsePeriod(J("04:00:00")), 4 * 3600.0);
  // Hours may go past 24, while 60 minutes, a zero period, trailing characters and negative
  // numbers are refused below.
  EXPECT_EQ(RewardSettings::ParsePeriod(J("36:30:05")), 36 * 3600.0 + 30 * 60 + 5);
  EXPECT_EQ(RewardSettings::ParsePeriod(J(90)), 90.0);
  for (J bad : {J("4h"), J("00:00:00"), J("01:60:00"), J("1:2:3x"), J(-1), J(nullptr)})
    EXPECT_FALSE(RewardSettings::ParsePeriod(bad)) << bad.dump();
}

TEST(RewardSettingsTest, TheAppsTimersAreUsable) {
  RewardSettings::Reload();
  for (const char* id : {"ShopReset", "TimedGift"}) {
    const TimerSettings* t = RewardSettings::Find(id);
    // Stops the test here, since the next line dereferences the pointer.
    ASSERT_NE(t, nullptr) << id;
    EXPECT_FALSE(t->rewards.empty()) << id;
  }
}

}  // namespace
}  // namespace rr::test
