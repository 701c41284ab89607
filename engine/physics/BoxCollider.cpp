/*
 * Describes the box to the physics world, unscaled, by edge lengths.
 */
#include "engine/physics/BoxCollider.h"

namespace rr {

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Box;
  s.size = size;
  return s;
}

}  // namespace rr
