/*
 * Makes the physics components known to the registry by name, together with the fields that can be
 * set by name. Colliders go through a shared helper that adds the fields of their base class
 * first; the body and the joint are registered directly.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace rr {

namespace {
// Registers T with the four fields it inherits from Collider, then hands the builder back so the
// caller can chain the shape's own: BoxCollider ends up with those four plus size.
template <class T>
Registry::Builder<T> ColliderType(const std::string& name) {
  auto b = Registry::Register<T>(name);
  b.Field("center", &Collider::center)
      .Field("isTrigger", &Collider::isTrigger)
      .Field("friction", &Collider::friction)
      .Field("bounciness", &Collider::bounciness);
  return b;
}
}  // namespace

void RegisterPhysicsTypes() {
  // These strings are lookup keys. NetworkTransform reaches the body through "Rigidbody" and
  // "isKinematic" and silently does nothing when either is not found, so a rename here has to be
  // made there too.
  Registry::Register<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("detectCollisions", &Rigidbody::detectCollisions)
      .Field("freezeRotation", &Rigidbody::freezeRotation)
      .Field("freezeRotationX", &Rigidbody::freezeRotationX)
      .Field("freezeRotationY", &Rigidbody::freezeRotationY)
      .Field("freezeRotationZ", &Rigidbody::freezeRotationZ);
  Registry::Register<CharacterJoint>("CharacterJoint")
      .Field("connectedBody", &CharacterJoint::connectedBody)
      .Field("swingLimit", &CharacterJoint::swingLimit)
      .Field("twistLimit", &CharacterJoint::twistLimit);
  ColliderType<BoxCollider>("BoxCollider").Field("size", &BoxCollider::size);
  ColliderType<SphereCollider>("SphereCollider").Field("radius", &SphereCollider::radius);
  ColliderType<CapsuleCollider>("CapsuleCollider")
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
  ColliderType<MeshCollider>("MeshCollider")
      .Field("vertices", &MeshCollider::vertices)
      .Field("indices", &MeshCollider::indices)
      .Field("convex", &MeshCollider::convex);
}

}  // namespace rr
