#pragma once
// A box, centred on `center`, aligned with the object's local axes.
#include "engine/physics/Collider.h"

namespace rr {

class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};  // edge lengths, m

  ColliderShape shape() const override;
};

}  // namespace rr
