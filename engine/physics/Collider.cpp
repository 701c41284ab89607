/*
 * Ties a collider's time in the simulation to its enable and disable calls, and compares mesh
 * shapes.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace rr {

// Compares the lists' addresses, not their elements, so an edit in place shows up only through a
// changed meshRevision.
bool ColliderShape::SameMesh(const ColliderShape& o) const {
  auto count = [](auto* v) { return v ? v->size() : size_t(0); };
  return vertices == o.vertices && indices == o.indices && count(vertices) == count(o.vertices) &&
         count(indices) == count(o.indices) && meshRevision == o.meshRevision;
}

Rigidbody* Collider::attachedRigidbody() const { return physics_ ? physics_->AttachedBody(*this) : nullptr; }

void Collider::OnEnable() { world().GetOrAddSystem<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
  if (physics_) physics_->RemoveCollider(*this);
}

}  // namespace rr
