/*
 * Forwards the static physics calls to the PhysicsWorld of the current world. That world is looked
 * up on each call, so nothing here holds on to an old one. With no current world, queries find
 * nothing and switches have no effect.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace rr {

namespace {
// Adds the system on first use, so even a plain query can create it.
PhysicsWorld* Current() {
  World* w = World::Current();
  return w ? &w->GetOrAddSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

Vector3 Physics::gravity() {
  PhysicsWorld* p = Current();
  // Without a world this is the built-in default, not a value loaded from a settings file.
  return p ? p->gravity() : PhysicsSettings{}.gravity;
}

void Physics::SetGravity(const Vector3& g) {
  // With no world the value is dropped, not kept for a later one.
  if (PhysicsWorld* p = Current()) p->SetGravity(g);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, unsigned layerMask) {
  PhysicsWorld* p = Current();
  return p ? p->OverlapSphere(centre, radius, layerMask) : std::vector<Collider*>{};
}

bool Physics::CheckSphere(const Vector3& centre, float radius, unsigned layerMask) {
  PhysicsWorld* p = Current();
  return p && p->CheckSphere(centre, radius, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
                      RaycastHit* hit, bool hitTriggers) {
  PhysicsWorld* p = Current();
  // Without a world, `hit` is left untouched.
  return p && p->Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (PhysicsWorld* p = Current()) p->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
  PhysicsWorld* p = Current();
  return p && p->GetIgnoreCollision(a, b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld* p = Current()) p->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* p = Current();
  return p && p->GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace rr
