#pragma once
// An arrow painted on a belt: it slides along its own up axis every frame and is sent back to the
// belt's start by the end marker (ArrowCollider), so the arrows run in a loop and show the push.
#include "engine/core/Component.h"

namespace rr {

class CintaArrow : public Component {
 public:
  float speed = 0;  // m/s along the arrow's own up axis

  void Update() override { Move(); }
  void Move();
  void ResetPosition(float x, float y, float z);
};

}  // namespace rr
