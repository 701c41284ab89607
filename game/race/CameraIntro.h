#pragma once
// The race scene's opening shot: the main camera flies along a few waypoints over the course and
// ends inside the start trigger, which declares the device ready. The follow camera on the same
// object is held off during the flight and takes over when it ends.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace rr {

class CameraIntro : public Component {
 public:
  std::vector<Vector3> waypoints;  // world positions, flown in order; the last lies in the start trigger
  Vector3 lookAt{0, 0, 0};         // m, the point the camera watches while flying
  float duration = 4;              // s for the whole flight
  float startDelay = 0.5f;         // s before the flight begins (the scene settles)
  bool running = false;            // the flight is under way

  void Start() override;
  // Where the flight is after `t` of `duration` seconds (a piecewise line through the waypoints).
  Vector3 PositionAt(float t) const;

 private:
  Routine Fly();
};

}  // namespace rr
