#pragma once
// A capsule along one local axis: `height` runs end to end, caps included (a height below
// 2 × radius makes a sphere). The racers' solid body is one of these.
#include "engine/physics/Collider.h"

namespace rr {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // m
  float height = 2;     // m, end to end
  int direction = 1;    // axis: 0 x, 1 y (default), 2 z

  ColliderShape shape() const override;
};

}  // namespace rr
