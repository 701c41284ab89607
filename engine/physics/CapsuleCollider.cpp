/*
 * Describes the capsule to the physics world by radius, full height and axis.
 */
#include "engine/physics/CapsuleCollider.h"

namespace rr {

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Capsule;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

}  // namespace rr
