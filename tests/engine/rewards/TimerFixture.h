#pragma once
// Timed-reward tests run on clocks they move by hand, in a data folder of their own, with a
// 4-hour "Gift" timer of three rewards (ready at first start) and a 24-hour "Reset" one.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/Prefs.h"
#include "engine/rewards/RewardClock.h"
#include "engine/rewards/RewardSettings.h"
#include "engine/rewards/TimedRewards.h"
#include "tests/engine/device/TempFolder.h"
#include "tests/engine/rewards/ManualRewardClock.h"

namespace rr::test {

class TimerFixture : public ::testing::Test {
 protected:
  static constexpr double kHour = 3600;

  void SetUp() override {
    Device::SetDataDir(data.path());
    Prefs::DeleteAll();  // cases in a loop start from a fresh install each
    clock = {};
    initialized = canClaims = 0;
    initError = false;
    claims.clear();
    RewardClock::SetForTests(&clock);
    RewardSettings::Reload();
    RewardSettings::SetForTests("Gift", {4 * kHour, true, {{"Coins", 100, "Images/coin"}, {"Stars", 2, "Images/star"},
                                                            {"Energy Drink", 1, "Images/energy_drink"}}});
    RewardSettings::SetForTests("Reset", {24 * kHour, false, {{"Shop reset", 0, ""}}});
    world = std::make_unique<World>();
  }
  void TearDown() override {
    world.reset();
    RewardClock::SetForTests(nullptr);
    RewardSettings::Reload();
    Device::SetDataDir("");
  }

  // A timer on a new object, started; its notices are counted.
  TimedRewards* Timer(const std::string& id) {
    auto* t = world->CreateObject("Timer " + id)->AddComponent<TimedRewards>();
    t->timerId = id;
    t->onInitialize.Add([this](bool error, const std::string& message) {
      ++initialized;
      initError = error;
      initMessage = message;
    });
    t->onCanClaim.Add([this] { ++canClaims; });
    t->onClaim.Add([this](int i) { claims.push_back(i); });
    world->StepFrames(1);
    return t;
  }
  // The app closes and starts again: a new world, a timer read back from the settings store.
  TimedRewards* Restart(const std::string& id) {
    world = std::make_unique<World>();
    initialized = canClaims = 0;
    claims.clear();
    return Timer(id);
  }
  // The first countdown of the gift, claimed at once, so that a full wait lies ahead.
  TimedRewards* ClaimedGift() {
    TimedRewards* t = Timer("Gift");
    EXPECT_TRUE(t->Claim(0));
    return t;
  }

  TempFolder data;
  ManualRewardClock clock;
  std::unique_ptr<World> world;
  int initialized = 0, canClaims = 0;
  bool initError = false;
  std::string initMessage;
  std::vector<int> claims;
};

}  // namespace rr::test
