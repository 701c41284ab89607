#pragma once
// Waits of a scripted sequence measured from the sequence's start rather than from the frame in
// which the previous wait ended. A routine that waits 0.2 s nine times in a row at 60 frames per
// second would otherwise lose most of a frame at every step and run a tenth of a second late;
// against this clock each step lands in the first frame at or after its place in the script.
#include <algorithm>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace rr {

class ScriptClock {
 public:
  ScriptClock() : start_(Time::time) {}

  // Moves the script on by `seconds` and waits until that point of it.
  WaitForSeconds Wait(double seconds) {
    at_ += seconds;
    return WaitForSeconds(static_cast<float>(std::max(0.0, start_ + at_ - Time::time)));
  }
  // Waits until `seconds` after the start.
  WaitForSeconds WaitUntil(double seconds) { return Wait(seconds - at_); }

 private:
  double start_;
  double at_ = 0;  // s of the script already waited for
};

}  // namespace rr
