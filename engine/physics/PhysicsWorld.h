#pragma once
// The world's physics: a WorldSystem that owns the Bullet scene behind a facade. Components create
// it on demand (world.GetOrAddSystem<PhysicsWorld>()).
//
// Each fixed step: bring in what code changed (new colliders, moved transforms, body settings),
// step Bullet once by the fixed step, write dynamic bodies' poses back to their transforms, then
// deliver trigger enter/stay/exit and collision enter calls.
//
// Contact calls go to every enabled component of the collider's object and, for a collider on a
// child of its body, of the body's object too. A collider that is disabled, deactivated or
// destroyed simply drops out: no exit call and no later calls for its pairs. Trigger pairs that
// no component on either side has a trigger hook for are not tracked; a listener that arrives
// while such a pair overlaps hears an enter at the next step.
//
// Pairing follows the usual engine: one side needs a Rigidbody; two solids meet only if one is
// dynamic; a body never meets itself. The solid colliders of one body are one Bullet object, so
// for pairing they share the body object's layer, the first one's friction and bounciness, and an
// ignored pair with any of them stands for the whole body.
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"

namespace rr {

class World;
class CharacterJoint;
class Collider;
class Rigidbody;
class BulletScene;
class ContactTracker;
struct ContactPair;

class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  PhysicsWorld(World& world, const PhysicsSettings& settings);
  ~PhysicsWorld() override;

  int Priority() const override { return 0; }
  void FixedStep(float dt) override;
  void ObjectDestroyed(GameObject& obj) override;
  void ComponentDestroyed(Component& c) override;
  void ComponentAdded(Component& c) override;

  const PhysicsSettings& settings() const { return settings_; }
  Vector3 gravity() const { return settings_.gravity; }
  void SetGravity(const Vector3& g) { settings_.gravity = g; }

  std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, unsigned layerMask);
  bool CheckSphere(const Vector3& centre, float radius, unsigned layerMask);
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
               RaycastHit* hit, bool hitTriggers);

  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const { return !settings_.LayersCollide(layerA, layerB); }

  // Called by the components as they enter and leave the simulation.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  Rigidbody* AttachedBody(const Collider& c) const;
  void AddJoint(CharacterJoint& j);
  void RemoveJoint(CharacterJoint& j);

 private:
  PhysicsSettings settings_;
  std::unique_ptr<BulletScene> scene_;
  std::unique_ptr<ContactTracker> contacts_;
  std::vector<ContactPair> found_;  // this step's contacts, kept for its capacity
};

}  // namespace rr
