/*
 * Applies impulses to the velocity at once, but gathers forces in pendingAcceleration_ until the
 * next step multiplies them by dt and clears them; enabling and disabling adds and removes the
 * body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace rr {

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  // Zero or negative mass counts as 0.0001, so an impulse of 1 adds 10000 m/s instead of dividing
  // by zero.
  const float m = mass > 0 ? mass : 1e-4f;
  switch (mode) {
    case ForceMode::Force: pendingAcceleration_ += f / m; break;
    case ForceMode::Acceleration: pendingAcceleration_ += f; break;
    case ForceMode::Impulse: velocity_ += f / m; break;
    case ForceMode::VelocityChange: velocity_ += f; break;
  }
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetPosition(const Vector3& p) { transform().SetPosition(p); }
void Rigidbody::SetRotation(const Quaternion& q) { transform().SetRotation(q); }

void Rigidbody::OnEnable() { world().GetOrAddSystem<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (physics_) physics_->RemoveBody(*this);
}

}  // namespace rr
