#pragma once
// The clocks a reward countdown reads. The wall clock is the one the player can set; the boot
// clock counts seconds since the device started (sleep included) and nobody can set it; the boot
// id tells whether two readings come from the same start of the device.
#include <string>

namespace rr {

struct ClockReading {
  double wall = 0;     // s since 1970, as the device's clock says
  double boot = 0;     // s since the device started
  std::string bootId;  // empty where the platform has none
};

class RewardClock {
 public:
  virtual ~RewardClock() = default;
  virtual ClockReading Now() const = 0;

  // The device's clocks, unless a test set its own.
  static const RewardClock& Current();
  static void SetForTests(const RewardClock* clock);  // null: the device's again
};

}  // namespace rr
