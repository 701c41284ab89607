#pragma once
// A sphere around `center`; a non-uniform scale uses its largest axis.
#include "engine/physics/Collider.h"

namespace rr {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // m

  ColliderShape shape() const override;
};

}  // namespace rr
