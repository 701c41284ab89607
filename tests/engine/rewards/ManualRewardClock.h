#pragma once
// Clocks a test moves by hand: time that passes, a device clock the player sets, a device restart.
#include <string>

#include "engine/rewards/RewardClock.h"

namespace rr::test {

class ManualRewardClock : public RewardClock {
 public:
  ClockReading now{1.8e9, 5000, "boot-a"};
  ClockReading Now() const override { return now; }
  // Time really passes: both clocks move.
  void Pass(double s) {
    now.wall += s;
    now.boot += s;
  }
  // The player sets the device's clock.
  void SetWallBy(double s) { now.wall += s; }
  // The device restarts; by then its clock has moved on `off` seconds.
  void Reboot(double off, const std::string& id = "boot-b") {
    now.wall += off;
    now.boot = 20;
    now.bootId = id;
  }
};

}  // namespace rr::test
