/*
 * Puts the joint into its world's physics when enabled, creating that system on demand, and takes
 * it out when disabled.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace rr {

void CharacterJoint::OnEnable() { world().GetOrAddSystem<PhysicsWorld>().AddJoint(*this); }

void CharacterJoint::OnDisable() {
  if (physics_) physics_->RemoveJoint(*this);
}

}  // namespace rr
