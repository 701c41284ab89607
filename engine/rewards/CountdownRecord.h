#pragma once
// What a reward countdown keeps in the settings store between runs: the time left at one moment,
// the clocks at that moment and the index of the next gift. How much of the wait has passed since
// is decided here, so that changing the device's clock never shortens it:
//   - the same start of the device: the boot clock's seconds, whatever the wall clock says;
//   - after a restart of the device: the wall clock's seconds, never less than the time since
//     that restart (which all came after the record), and nothing when the wall clock went back.
// Only a wall clock put forward while the device was off can't be told from time gone by.
#include <optional>
#include <string>

#include "engine/rewards/RewardClock.h"

namespace rr {

struct CountdownRecord {
  double remaining = 0;  // s of the wait left at `at`
  ClockReading at;
  int next = 0;  // index of the gift the next claim gives

  // Null for anything that is not a record this code writes (missing, mistyped or impossible
  // members): the caller restarts the countdown.
  static std::optional<CountdownRecord> Parse(const std::string& text);
  std::string Text() const;
  // Seconds of the wait that have passed from `at` to `now`, never negative.
  double PassedBy(const ClockReading& now) const;
};

}  // namespace rr
