#pragma once
// An arrow painted on a belt: it slides along its own up axis every frame and is sent back to the
// belt's start by the end marker (ArrowCollider), so the arrows run in a loop and show the push.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

class CintaArrow : public Component {
 public:
  float speed = 0;  // m/s along the arrow's own up axis

  void Update() override { Move(); }
  void Move();
  void ResetPosition(float x, float y, float z);

 private:
  // The arrow's up in its parent's space, with what it was worked out from.
  bool upKnown_ = false;
  unsigned long long parentVersion_ = 0;
  Quaternion turn_{1, 0, 0, 0};
  Vector3 upInParent_{0, 0, 0};
};

}  // namespace rr
