#pragma once
// The wait before a course piece starts: bars, doors, pendulums and cannons count physics steps
// towards their `delay` and run once it has passed. Counted only where the piece runs (the room
// host), so a device that becomes host starts counting from zero.

namespace rr {

struct StartGate {
  // Adds the step to `delayTime`; true once more than `delay` has been counted (then `isActive`).
  static bool Passed(float& delayTime, float delay, bool& isActive, float step) {
    delayTime += step;
    if (delayTime > delay) isActive = true;
    return isActive;
  }
};

}  // namespace rr
