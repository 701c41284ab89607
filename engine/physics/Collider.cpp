/*
 * Compares shape descriptions and ties a collider's enabled state to its place in the physics
 * world. Enabling registers it, adding that system if need be.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace rr {

bool ColliderShape::operator==(const ColliderShape& o) const {
  if (kind != o.kind) return false;
  switch (kind) {
    // Only the fields this kind uses count; a leftover radius does not matter to a box.
    case ShapeKind::Box: return size == o.size;
    case ShapeKind::Sphere: return radius == o.radius;
    case ShapeKind::Capsule: return radius == o.radius && height == o.height && direction == o.direction;
    case ShapeKind::ConvexMesh:
    case ShapeKind::TriangleMesh: {
      // Equal pointers cannot reveal an edit made in place, so meshRevision has to.
      auto count = [](auto* v) { return v ? v->size() : size_t(0); };
      return vertices == o.vertices && indices == o.indices && count(vertices) == count(o.vertices) &&
             count(indices) == count(o.indices) && meshRevision == o.meshRevision;
    }
  }
  return false;
}

Rigidbody* Collider::attachedRigidbody() const { return physics_ ? physics_->AttachedBody(*this) : nullptr; }

void Collider::OnEnable() { world().GetOrAddSystem<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
  if (physics_) physics_->RemoveCollider(*this);
}

}  // namespace rr
