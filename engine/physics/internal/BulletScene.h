#pragma once
// The Bullet side of the physics world: one record per collider and per body, kept in step with
// the components, and the Bullet dynamics world they live in.
//
// Index: BulletScene.cpp — records, rebuilding, the step (sync in, simulate, write back);
//        BulletSceneQueries.cpp — pair filter, contact gathering, sphere and ray queries.
//
// Bullet objects: a body is one btRigidBody whose compound shape holds the solid colliders under
// it; every trigger and every body-less solid collider is an object of its own (triggers on a body
// follow it). Pairs are decided once, when their bounds first meet (ShouldPair); anything that
// changes that decision takes the object out of the world and puts it back. A trigger pair that
// no component on either side would hear of is not made at all: a racer's trigger capsule sits in
// the floor all race long, and testing that pair every step is wasted work.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/ShapeFactory.h"
#include "engine/physics/internal/TriggerNarrowphase.h"

namespace rr {

class CharacterJoint;
class Rigidbody;
class GameObject;
class Transform;
struct RaycastHit;

class BulletScene {
 public:
  explicit BulletScene(const PhysicsSettings& settings);
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  Rigidbody* AttachedBody(const Collider& c) const;
  void AddJoint(CharacterJoint& j);
  void RemoveJoint(CharacterJoint& j);

  void Step(float dt);
  void CollectContacts(std::vector<ContactPair>& out) const;
  // Builds colliders and bodies added since the last step, so that queries see them.
  void BuildPending();

  // A component that hears trigger calls arrived on `g`: its pairs that nobody heard need making.
  void ListenerAdded(const GameObject& g);

  void SetIgnored(Collider& a, Collider& b, bool ignore);
  bool IsIgnored(const Collider& a, const Collider& b) const;
  void ForgetIgnores(std::uint32_t colliderId);
  bool HasIgnores(std::uint32_t colliderId) const;
  void RefilterAll();

  // Broadphase groups: a collider with no body, anything of a body.
  static constexpr int kBodyGroup = 1, kBodylessGroup = 2;

  std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, unsigned mask, bool firstOnly);
  bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, unsigned mask, RaycastHit* hit,
               bool hitTriggers);

 private:
  struct BodyRec;
  enum ObjectKind { kBodyObject = 1, kColliderObject = 2 };

  struct ColliderRec {
    // What every step compares for every collider comes first, on as few cache lines as can be:
    // most colliders never change, and the step pays for touching them.
    Collider* collider = nullptr;
    const GameObject* owner = nullptr;  // the collider's: its layer and transform are compared
    unsigned long long version = ~0ull;
    bool dirty = true;   // needs building
    bool trigger = false;
    bool mover = false;  // a body-less solid that code has moved: kinematic from then on
    bool bounded = false;  // a body-less trigger whose bounds a move has brought up to date
    bool heard = false;  // a component would be told of its trigger contacts
    bool ignores = false;  // some pair with this collider is ignored: the pair filter must look
    int layer = 0;
    Vector3 center{0, 0, 0};
    float friction = 0, bounciness = 0;
    ColliderShape shape;
    BodyRec* body = nullptr;  // attached body, or null when static
    BuiltShape built;
    std::unique_ptr<btCollisionObject> object;  // own object: triggers and body-less solids
    Vector3 scale{1, 1, 1};
    int child = -1;      // index in the body's compound
    unsigned long long ancestry = ~0ull;  // the transform's ancestryVersion when the body was looked up
    btTransform offset = btTransform::getIdentity();  // a trigger's pose on its body
  };

  struct BodyRec {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRec*> solids, triggers;
    bool compoundDirty = true;
    bool inWorld = false;
    bool stepped = false;  // simulated at least once (moves before that are placements)
    bool kinematic = false, detect = true;
    bool heard = false;  // as ColliderRec::heard, for any of its solids
    float mass = 1;
    int layer = 0;
    unsigned freeze = 0;
    int depth = 0;
    unsigned long long version = ~0ull;
    Vector3 preVelocity{0, 0, 0};
  };

  // A joint is made once both its bodies are in the world, and dropped with either of them.
  struct JointRec {
    CharacterJoint* joint = nullptr;
    BodyRec *a = nullptr, *b = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
  };

  struct PairFilter;
  struct Side {
    BodyRec* body = nullptr;
    ColliderRec* col = nullptr;  // null for a body object
    bool trigger = false;
    bool dynamicSolid = false;
    bool detect = true;
    bool heard = false;
    int layer = 0;
  };

  // Records (BulletScene.cpp).
  BodyRec* FindBodyAbove(const Transform& t) const;
  void Detach(ColliderRec& r);
  void Build(ColliderRec& r);
  void BuildCompound(BodyRec& b);
  void ApplyBodySettings(BodyRec& b, bool force);
  void AddToWorld(btCollisionObject* o);
  void RemoveFromWorld(btCollisionObject* o);
  void Refilter(btCollisionObject* o);
  void Refilter(ColliderRec& r);
  void SyncCollider(ColliderRec& r);
  void SyncBody(BodyRec& b, float dt);
  void TakeOffset(ColliderRec& r);
  void PlaceAttachedTrigger(ColliderRec& r);
  void WriteBack();
  void SyncJoints();
  void DropJoint(JointRec& j);
  BodyRec* BodyOf(const Rigidbody* rb) const;
  btTransform ColliderPose(const Collider& c) const;
  btTransform BodyPose(const BodyRec& b) const;

  // Filter and contacts (BulletSceneQueries.cpp).
  bool ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const;
  Side SideOf(const btCollisionObject* o) const;
  Collider* ColliderAt(const btCollisionObject* o, int index) const;
  Vector3 VelocityOf(const btCollisionObject* o) const;

  const PhysicsSettings& settings_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<TriggerNarrowphase> triggerPairs_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<PairFilter> filter_;

  std::vector<std::unique_ptr<ColliderRec>> colliders_;
  std::vector<std::unique_ptr<BodyRec>> bodies_;
  std::unordered_map<const GameObject*, BodyRec*> bodyByObject_;
  std::vector<std::unique_ptr<JointRec>> joints_;
  std::vector<BodyRec*> order_;    // the bodies in the world, parents first
  std::vector<BodyRec*> written_;  // WriteBack's working list, kept for its capacity
  std::unordered_set<std::uint64_t> ignored_;
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> ignoredWith_;
  bool anyPending_ = true;
  bool orderDirty_ = true;  // WriteBack's order needs making again
};

}  // namespace rr
