/*
 * Stands between the components and the Bullet scene. Colliders, bodies and joints add and remove
 * themselves, and the physics_ pointer in each records which world holds it, so repeated calls do
 * nothing. A fixed step advances the scene, gathers its contacts and hands them to the tracker.
 * Queries go straight to the scene, while ignore rules are also applied to the tracker or the
 * layer settings where those are affected.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletScene.h"
#include "engine/physics/internal/ContactTracker.h"

namespace rr {

namespace {
// The asset file is read once per process; every world starts from it.
const PhysicsSettings& FileSettings() {
  static const PhysicsSettings s = PhysicsSettings::Load();
  return s;
}
std::uint32_t g_nextColliderId = 0;

// Ids count up from 1 across all worlds, and 0 means none given yet. A collider keeps its id when
// it is disabled and enabled again.
void EnsureId(std::uint32_t& id) {
  if (id == 0) id = ++g_nextColliderId;
}
}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : PhysicsWorld(world, FileSettings()) {}

// The scene is built from the member copy, not the argument, so settings_ must stay declared
// before scene_.
PhysicsWorld::PhysicsWorld(World&, const PhysicsSettings& settings)
    : settings_(settings),
      scene_(std::make_unique<BulletScene>(settings_)),
      contacts_(std::make_unique<ContactTracker>()) {}

// Defined here because unique_ptr needs the complete scene and tracker types to delete them, and
// the header only declares them.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
  scene_->Step(dt);
  found_.clear();
  scene_->CollectContacts(found_);
  contacts_->Update(found_);
}

void PhysicsWorld::ObjectDestroyed(GameObject&) {
  // Each component of the object has been through ComponentDestroyed already.
}

void PhysicsWorld::ComponentDestroyed(Component& c) {
  if (auto* col = dynamic_cast<Collider*>(&c)) {
    RemoveCollider(*col);
    // Ignored pairs are dropped only on destruction; RemoveCollider leaves them, so they outlast a
    // disable.
    if (col->id_) scene_->ForgetIgnores(col->id_);
  } else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) {
    RemoveBody(*rb);
  } else if (auto* j = dynamic_cast<CharacterJoint*>(&c)) {
    RemoveJoint(*j);
  }
}

void PhysicsWorld::ComponentAdded(Component& c) {
  if (c.hooks() & kHookTrigger) scene_->ListenerAdded(c.gameObject());
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.physics_) return;
  EnsureId(c.id_);
  c.physics_ = this;
  scene_->AddCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  // Makes removal repeatable: a collider already taken out by OnDisable passes through here again
  // when it is destroyed.
  if (c.physics_ != this) return;
  scene_->RemoveCollider(c);
  contacts_->Forget(c.id_);
  c.physics_ = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb.physics_) return;
  rb.physics_ = this;
  scene_->AddBody(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  if (rb.physics_ != this) return;
  scene_->RemoveBody(rb);
  rb.physics_ = nullptr;
}

void PhysicsWorld::AddJoint(CharacterJoint& j) {
  if (j.physics_) return;
  j.physics_ = this;
  scene_->AddJoint(j);
}

void PhysicsWorld::RemoveJoint(CharacterJoint& j) {
  if (j.physics_ != this) return;
  scene_->RemoveJoint(j);
  j.physics_ = nullptr;
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& c) const { return scene_->AttachedBody(c); }

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, unsigned layerMask) {
  return scene_->OverlapSphere(centre, radius, layerMask, false);
}

bool PhysicsWorld::CheckSphere(const Vector3& centre, float radius, unsigned layerMask) {
  return !scene_->OverlapSphere(centre, radius, layerMask, true).empty();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
                           RaycastHit* hit, bool hitTriggers) {
  return scene_->Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  // Either collider may never have been enabled, and so have no id yet.
  EnsureId(a.id_);
  EnsureId(b.id_);
  scene_->SetIgnored(a, b, ignore);
  // An ignored pair that was touching ends quietly, like a disabled collider.
  if (ignore) contacts_->ForgetPair(a, b);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  // A collider without an id cannot be in an ignored pair, since IgnoreCollision gives ids to
  // both.
  return a.id_ && b.id_ && scene_->IsIgnored(a, b);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // Skips the refiltering when nothing changes: ignoring a colliding pair compares true with false
  // and goes on, while a second such call compares false with false and returns.
  if (settings_.LayersCollide(layerA, layerB) == !ignore) return;
  settings_.SetLayersCollide(layerA, layerB, !ignore);
  scene_->RefilterAll();
}

}  // namespace rr
