#include "engine/physics/SphereCollider.h"

namespace rr {

// The radius goes out unscaled; the scene applies the transform's scale when building.
ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Sphere;
  s.radius = radius;
  return s;
}

}  // namespace rr
