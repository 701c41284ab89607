#include "engine/physics/internal/BulletScene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"

namespace rr {

namespace {
// Whether a contact call to this object's components could do anything: the tracker calls only
// the components whose type has a trigger hook of its own.
bool HearsTriggers(const GameObject& g) {
  for (auto& c : g.components())
    if (c->hooks() & kHookTrigger) return true;
  return false;
}

// Bullet's broadphase keeps what moves in one tree and what stands still in another. A collider
// with no body pairs only with bodies (and those always move: they are kept awake), so one moved by
// code (a sliding bar, a spinner's knock zone) stays in the still tree: its pairs with bodies are
// found all the same, and its pairs with the course and with other such pieces, which could only
// be refused, are never looked at.
//
// New pairs are looked for only where a leaf changed, that leaf against the trees, not every
// step tree against tree: two leaves that have not changed cannot start to overlap, and a pair
// once made stays until the leaves part (the broadphase's cleanup). A moving leaf is fattened
// ahead of its object, along its last move, so a racer running on changes its leaf every few
// steps rather than on every move (it is moved twice a step: by code, then by the step).
struct CourseBroadphase : btDbvtBroadphase {
  CourseBroadphase() { m_deferedcollide = false; }

  void setAabb(btBroadphaseProxy* p, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher*) override {
    auto* proxy = static_cast<btDbvtProxy*>(p);
    const btDbvtVolume aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    const bool still = p->m_collisionFilterGroup & BulletScene::kBodylessGroup;
    const bool changed = still ? StillLeaf(proxy, aabb) : MovingLeaf(proxy, aabb);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    if (!changed) return;
    m_needcleanup = true;
    NewPairs pairs{*this};
    // A still leaf meets only moving ones; a moving leaf meets both trees.
    if (!still) m_sets[1].collideTTpersistentStack(m_sets[1].m_root, proxy->leaf, pairs);
    m_sets[0].collideTTpersistentStack(m_sets[0].m_root, proxy->leaf, pairs);
  }

 private:
  static constexpr btScalar kSweepReach = 12;  // m a still leaf may reach past its piece's bounds
  static constexpr btScalar kLookahead = 4;    // a fattened leaf reaches this many of its last moves ahead
  static constexpr btScalar kLookaheadMost = 3;  // m, so that a jump (a respawn) is not taken for a run
  // m: a slow mover's leaf reaches at least this far ahead. A belt's arrow creeps 4 cm a step and
  // would leave a leaf of four moves every few steps, each time searching both trees; a belts
  // section has 144 of them.
  static constexpr btScalar kLookaheadLeast = 1;

  struct NewPairs : btDbvt::ICollide {
    explicit NewPairs(CourseBroadphase& b) : bp(b) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
      if (a == b) return;
      bp.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data), static_cast<btDbvtProxy*>(b->data));
      ++bp.m_newpairs;
    }
    CourseBroadphase& bp;
  };

  // How far ahead of its bounds a leaf reaches: its last move, a few times over.
  static btVector3 Ahead(const btDbvtProxy* proxy, const btDbvtVolume& aabb) {
    const btVector3 moved = aabb.Center() - (proxy->m_aabbMin + proxy->m_aabbMax) * btScalar(0.5);
    btVector3 ahead = moved * kLookahead;
    if (const btScalar l2 = ahead.length2(); l2 > 1e-12f && l2 < kLookaheadLeast * kLookaheadLeast)
      ahead *= kLookaheadLeast / std::sqrt(l2);
    ahead.setMax(btVector3(-kLookaheadMost, -kLookaheadMost, -kLookaheadMost));
    ahead.setMin(btVector3(kLookaheadMost, kLookaheadMost, kLookaheadMost));
    return ahead;
  }

  // A body's object (or its trigger), in the moving tree. Returns whether its leaf changed.
  bool MovingLeaf(btDbvtProxy* proxy, const btDbvtVolume& aabb) {
    bool changed = true;
    if (proxy->stage == STAGECOUNT) {
      // Left unmoved long enough for Bullet to have put it in the still tree: back.
      m_sets[1].remove(proxy->leaf);
      proxy->leaf = m_sets[0].insert(aabb, proxy);
    } else if (proxy->leaf->volume.Contain(aabb)) {
      changed = false;
    } else {
      btDbvtVolume fat = aabb;
      fat.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
      fat.SignedExpand(Ahead(proxy, aabb));
      m_sets[0].update(proxy->leaf, fat);
    }
    // Moved this step: Bullet's stage lists say how long since, and move the unmoved to the still tree.
    Unlink(proxy);
    proxy->stage = m_stageCurrent;
    Link(proxy);
    return changed;
  }

  // A collider with no body, in the still tree. Returns whether its leaf changed.
  bool StillLeaf(btDbvtProxy* proxy, const btDbvtVolume& aabb) {
    if (proxy->stage != STAGECOUNT) {
      // New (made in the moving tree) or there from before: into the still tree.
      Unlink(proxy);
      m_sets[0].remove(proxy->leaf);
      proxy->leaf = m_sets[1].insert(aabb, proxy);
      proxy->stage = STAGECOUNT;
      Link(proxy);
      return true;
    }
    if (proxy->leaf->volume.Contain(aabb)) return false;
    // The leaf grows to hold where the piece was as well as where it is: a piece that goes back
    // and forth (a spinner's arm, a pendulum, a sliding bar) soon has a leaf over its whole sweep
    // and stops costing a re-insertion into the tree every step. Something that travels on gets a
    // leaf reaching ahead of it, and starts again from its bounds once the leaf would reach too
    // far behind. A bigger leaf only means pairs with bodies passing near it are looked at
    // sooner; their narrowphase tests the true bounds.
    btDbvtVolume grown;
    Merge(proxy->leaf->volume, aabb, grown);
    const btVector3 extra = grown.Lengths() - aabb.Lengths();
    if (extra.x() > kSweepReach || extra.y() > kSweepReach || extra.z() > kSweepReach) {
      grown = aabb;
      grown.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
    }
    grown.SignedExpand(Ahead(proxy, aabb));
    m_sets[1].update(proxy->leaf, grown);
    return true;
  }

  void Unlink(btDbvtProxy* p) {
    btDbvtProxy*& list = m_stageRoots[p->stage];
    if (p->links[0]) p->links[0]->links[1] = p->links[1];
    else list = p->links[1];
    if (p->links[1]) p->links[1]->links[0] = p->links[0];
  }
  void Link(btDbvtProxy* p) {
    btDbvtProxy*& list = m_stageRoots[p->stage];
    p->links[0] = nullptr;
    p->links[1] = list;
    if (list) list->links[0] = p;
    list = p;
  }
};
// Bullet works out a kinematic body's speed from its last two poses, turn included: the turn goes
// through a matrix inverse, a quaternion and an arc cosine, and for a body that only slid (a door,
// a slab, a belt's arrow) it comes out as a small spin made of rounding. Such a body gets its
// speed from the slide alone.
struct CourseWorld : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void saveKinematicState(btScalar dt) override {
    if (dt == 0) return;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
      if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
      const btTransform& now = body->getWorldTransform();
      const btTransform& before = body->getInterpolationWorldTransform();
      if (body->getMotionState() || !(now.getBasis() == before.getBasis())) {
        body->saveKinematicState(dt);
        continue;
      }
      const btVector3 v = (now.getOrigin() - before.getOrigin()) / dt;
      body->setLinearVelocity(v);
      body->setAngularVelocity(btVector3(0, 0, 0));
      body->setInterpolationLinearVelocity(v);
      body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
      body->setInterpolationWorldTransform(now);
    }
  }
};

// A trigger pair whose bounds have parted cannot overlap: no narrowphase for it, and whatever
// point it held goes. (The broadphase keeps pairs a while longer, its leaves being fattened; a
// body's own compound already tests the true bounds of its shapes.)
void TriggerPairsMeetingOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const btBroadphaseProxy* p0 = pair.m_pProxy0;
  const btBroadphaseProxy* p1 = pair.m_pProxy1;
  const int flags = static_cast<const btCollisionObject*>(p0->m_clientObject)->getCollisionFlags() |
                    static_cast<const btCollisionObject*>(p1->m_clientObject)->getCollisionFlags();
  if (!(flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) ||
      TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax))
    return btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  if (!pair.m_algorithm) return;
  btManifoldArray manifolds;
  pair.m_algorithm->getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}
}  // namespace

// Pairs are decided here, once, when two objects' bounds first overlap.
struct BulletScene::PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const BulletScene& s) : scene(s) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Two colliders without a body never meet: told by the proxies, without a look at the records.
    if (p0->m_collisionFilterGroup & p1->m_collisionFilterGroup & kBodylessGroup) return false;
    return scene.ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                            static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
  const BulletScene& scene;
};

BulletScene::BulletScene(const PhysicsSettings& settings) : settings_(settings) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  triggerPairs_ = std::make_unique<TriggerNarrowphase>(*config_, *dispatcher_);
  dispatcher_->setNearCallback(TriggerPairsMeetingOnly);
  broadphase_ = std::make_unique<CourseBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<CourseWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  // Gravity and drag are applied by us (the engine's drag rule is not Bullet's damping).
  world_->setGravity(btVector3(0, 0, 0));
  world_->getSolverInfo().m_numIterations = std::max(1, settings_.solverIterations);
  // Racers are moved by MovePosition, a jump of up to 0.26 m a step at a bot's speed. Bullet's own
  // recovery takes a fifth of an overlap back each step, so a racer sank 0.2 m deeper into a wall
  // every step and came out on the far side of a closed door in three; taking most of it back
  // holds racers at walls and gates whatever their speed.
  world_->getSolverInfo().m_erp2 = 0.8f;
  // With that much taken back each step a resting contact would be pushed clear and broken every
  // few steps (a dropped ball "landing" again and again); a few millimetres of overlap left alone
  // keep it settled.
  world_->getSolverInfo().m_linearSlop = 0.005f;
  // The solver stops iterating once its passes no longer change any velocity by as much as a
  // millimetre a second: most steps settle in a few passes, and only a heap of contacts (glass
  // shards, a rag-doll) needs all of them.
  world_->getSolverInfo().m_leastSquaresResidualThreshold = 1e-6f;
  // Static objects never move by themselves; what code moves gets its bounds updated explicitly.
  world_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<PairFilter>(*this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

BulletScene::~BulletScene() {
  for (auto& j : joints_) DropJoint(*j);
  for (auto& r : colliders_)
    if (r->object && r->object->getBroadphaseHandle()) RemoveFromWorld(r->object.get());
  for (auto& b : bodies_)
    if (b->inWorld) world_->removeRigidBody(b->body.get());
  world_.reset();
  bodies_.clear();  // compounds point at the colliders' shapes: they go first
  colliders_.clear();
}

// ---- records ----

void BulletScene::AddCollider(Collider& c) {
  auto r = std::make_unique<ColliderRec>();
  r->collider = &c;
  r->owner = &c.gameObject();
  c.slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(std::move(r));
  anyPending_ = true;
}

void BulletScene::RemoveCollider(Collider& c) {
  if (c.slot_ < 0 || c.slot_ >= static_cast<int>(colliders_.size())) return;
  const size_t i = static_cast<size_t>(c.slot_);
  Detach(*colliders_[i]);
  if (i + 1 != colliders_.size()) {
    std::swap(colliders_[i], colliders_.back());
    colliders_[i]->collider->slot_ = static_cast<int>(i);
  }
  colliders_.pop_back();
  c.slot_ = -1;
}

void BulletScene::AddBody(Rigidbody& rb) {
  auto b = std::make_unique<BodyRec>();
  b->rb = &rb;
  b->layer = rb.gameObject().layer;
  b->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get());
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(b.get());
  b->body->setUserIndex(kBodyObject);
  const btTransform pose = BodyPose(*b);
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  b->version = rb.transform().hierarchyVersion();
  bodyByObject_[&rb.gameObject()] = b.get();
  // Colliders below this body now belong to it (unless a nearer body holds them: Build decides).
  for (auto& r : colliders_)
    if (r->collider->transform().IsChildOf(&rb.transform())) r->dirty = true;
  rb.slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(std::move(b));
  anyPending_ = true;
  orderDirty_ = true;
}

void BulletScene::RemoveBody(Rigidbody& rb) {
  if (rb.slot_ < 0 || rb.slot_ >= static_cast<int>(bodies_.size())) return;
  const size_t i = static_cast<size_t>(rb.slot_);
  BodyRec& b = *bodies_[i];
  for (ColliderRec* r : b.solids) {
    r->body = nullptr;
    r->child = -1;
    r->dirty = true;
  }
  for (ColliderRec* r : b.triggers) {
    r->body = nullptr;
    r->dirty = true;
  }
  for (auto& j : joints_)
    if (j->a == &b || j->b == &b) DropJoint(*j);
  if (b.inWorld) world_->removeRigidBody(b.body.get());
  bodyByObject_.erase(&rb.gameObject());
  if (i + 1 != bodies_.size()) {
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->rb->slot_ = static_cast<int>(i);
  }
  bodies_.pop_back();
  rb.slot_ = -1;
  anyPending_ = true;
  orderDirty_ = true;
}

Rigidbody* BulletScene::AttachedBody(const Collider& c) const {
  if (c.slot_ < 0 || c.slot_ >= static_cast<int>(colliders_.size())) return nullptr;
  const ColliderRec& r = *colliders_[static_cast<size_t>(c.slot_)];
  if (r.dirty) {
    BodyRec* b = FindBodyAbove(c.transform());
    return b ? b->rb : nullptr;
  }
  return r.body ? r.body->rb : nullptr;
}

BulletScene::BodyRec* BulletScene::FindBodyAbove(const Transform& t) const {
  if (bodyByObject_.empty()) return nullptr;
  for (const Transform* p = &t; p; p = p->parent()) {
    auto it = bodyByObject_.find(&p->gameObject());
    if (it != bodyByObject_.end()) return it->second;
  }
  return nullptr;
}

btTransform BulletScene::ColliderPose(const Collider& c) const {
  const Transform& t = c.transform();
  return ToBt(t.TransformPoint(c.center), t.rotation());
}

btTransform BulletScene::BodyPose(const BodyRec& b) const {
  const Transform& t = b.rb->transform();
  return ToBt(t.position(), t.rotation());
}

void BulletScene::AddToWorld(btCollisionObject* o) {
  // Our pair filter stands in for Bullet's groups; the group says only whether a body is involved
  // (queries keep seeing every object: group not empty, mask all).
  const bool bodyless = o->getUserIndex() == kColliderObject && !static_cast<ColliderRec*>(o->getUserPointer())->body;
  const int group = bodyless ? kBodylessGroup : kBodyGroup;
  if (auto* rb = btRigidBody::upcast(o)) world_->addRigidBody(rb, group, -1);
  else world_->addCollisionObject(o, group, -1);
  // Whatever can move stays awake: a sleeping object has no contacts with static ones. A
  // kinematic body with no solid under it (a moving piece that carries only triggers) has nothing
  // to touch: it is left out of the step's bounds updates (Bullet still derives its velocity) and
  // pairs with nothing. A dynamic one must stay simulated: its triggers ride on its motion.
  const bool moves = !o->isStaticObject() || o->isKinematicObject();
  const bool empty = o->getUserIndex() == kBodyObject && o->isKinematicObject() &&
                     static_cast<BodyRec*>(o->getUserPointer())->solids.empty();
  o->forceActivationState(empty ? DISABLE_SIMULATION : moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void BulletScene::RemoveFromWorld(btCollisionObject* o) {
  if (auto* rb = btRigidBody::upcast(o)) world_->removeRigidBody(rb);
  else world_->removeCollisionObject(o);
}

void BulletScene::Refilter(btCollisionObject* o) {
  if (!o->getBroadphaseHandle()) return;
  RemoveFromWorld(o);
  AddToWorld(o);
  // Put back with the bounds of its pose alone: the next move brings in the contact margin again.
  if (o->getUserIndex() == kColliderObject) static_cast<ColliderRec*>(o->getUserPointer())->bounded = false;
}

void BulletScene::Refilter(ColliderRec& r) {
  if (r.object) Refilter(r.object.get());
  else if (r.body && r.body->inWorld) Refilter(r.body->body.get());
}

void BulletScene::RefilterAll() {
  for (auto& r : colliders_)
    if (r->object) Refilter(r->object.get());
  for (auto& b : bodies_)
    if (b->inWorld) Refilter(b->body.get());
}

void BulletScene::ListenerAdded(const GameObject& g) {
  for (auto& r : colliders_) {
    if (r->dirty || r->heard) continue;  // one still to be built asks when it is
    if (&r->collider->gameObject() != &g && !(r->body && &r->body->rb->gameObject() == &g)) continue;
    r->heard = true;
    if (r->body && !r->trigger) r->body->heard = true;
    Refilter(*r);
  }
}

void BulletScene::Detach(ColliderRec& r) {
  if (r.object) {
    if (r.object->getBroadphaseHandle()) RemoveFromWorld(r.object.get());
    r.object.reset();
  }
  if (BodyRec* b = r.body) {
    if (std::erase(b->solids, &r)) {
      // The compound must not keep a shape that is about to go.
      if (r.built.shape) b->compound->removeChildShape(r.built.shape.get());
      b->compoundDirty = true;
      anyPending_ = true;
    }
    std::erase(b->triggers, &r);
  }
  r.body = nullptr;
  r.child = -1;
  r.built = {};
}

void BulletScene::Build(ColliderRec& r) {
  Detach(r);
  Collider& c = *r.collider;
  const Transform& t = c.transform();
  r.shape = c.shape();
  r.trigger = c.isTrigger;
  r.center = c.center;
  r.friction = c.friction;
  r.bounciness = c.bounciness;
  r.scale = t.lossyScale();
  r.layer = c.gameObject().layer;
  r.version = t.hierarchyVersion();
  r.ancestry = t.ancestryVersion();
  r.dirty = false;
  r.mover = false;
  r.bounded = false;
  r.body = FindBodyAbove(t);
  r.heard = HearsTriggers(c.gameObject()) || (r.body && HearsTriggers(r.body->rb->gameObject()));
  r.ignores = HasIgnores(c.id_);
  const bool onDynamic = r.body && !r.body->rb->isKinematic;
  r.built = ShapeFactory::Make(r.shape, r.scale, !onDynamic);
  if (!r.built.shape) return;
  if (r.body && !r.trigger) {
    r.body->solids.push_back(&r);
    r.body->compoundDirty = true;
    anyPending_ = true;
    return;
  }
  std::unique_ptr<btCollisionObject> o;
  if (r.trigger) {
    o = std::make_unique<btCollisionObject>();
    o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                         (r.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
    o->setCollisionShape(r.built.shape.get());
  } else {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, r.built.shape.get());
    o = std::make_unique<btRigidBody>(info);
  }
  o->setUserPointer(&r);
  o->setUserIndex(kColliderObject);
  o->setFriction(r.friction);
  o->setRestitution(r.bounciness);
  btTransform pose = ColliderPose(c);
  o->setWorldTransform(pose);
  o->setInterpolationWorldTransform(pose);
  r.object = std::move(o);
  if (r.body) {
    r.body->triggers.push_back(&r);
    TakeOffset(r);
    PlaceAttachedTrigger(r);
  }
  AddToWorld(r.object.get());
}

void BulletScene::BuildCompound(BodyRec& b) {
  btRigidBody* body = b.body.get();
  if (b.inWorld) {
    world_->removeRigidBody(body);
    b.inWorld = false;
  }
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
  const btTransform inv = BodyPose(b).inverse();
  int i = 0;
  for (ColliderRec* r : b.solids) {
    compound->addChildShape(inv * ColliderPose(*r->collider), r->built.shape.get());
    r->child = i++;
  }
  body->setCollisionShape(compound.get());
  b.compound = std::move(compound);
  b.heard = HearsTriggers(b.rb->gameObject()) ||
            std::any_of(b.solids.begin(), b.solids.end(), [](const ColliderRec* r) { return r->heard; });
  if (!b.solids.empty()) {
    body->setFriction(b.solids.front()->friction);
    body->setRestitution(b.solids.front()->bounciness);
  }
  ApplyBodySettings(b, true);
  AddToWorld(body);
  b.inWorld = true;
  b.compoundDirty = false;
  orderDirty_ = true;
}

void BulletScene::ApplyBodySettings(BodyRec& b, bool force) {
  const Rigidbody& rb = *b.rb;
  const unsigned freeze = (rb.freezeRotation || rb.freezeRotationX ? 1u : 0u) |
                          (rb.freezeRotation || rb.freezeRotationY ? 2u : 0u) |
                          (rb.freezeRotation || rb.freezeRotationZ ? 4u : 0u);
  const int layer = rb.gameObject().layer;
  const bool filterChanged = rb.isKinematic != b.kinematic || rb.detectCollisions != b.detect || layer != b.layer;
  const bool massChanged = rb.mass != b.mass || rb.isKinematic != b.kinematic;
  if (!force && !filterChanged && !massChanged && freeze == b.freeze) return;
  b.kinematic = rb.isKinematic;
  b.detect = rb.detectCollisions;
  b.layer = layer;
  b.mass = rb.mass;
  b.freeze = freeze;
  btRigidBody* body = b.body.get();
  if (b.kinematic) {
    body->setMassProps(0, btVector3(0, 0, 0));
  } else {
    const float m = std::max(rb.mass, 1e-4f);
    btVector3 inertia(m, m, m);
    if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(m, inertia);
    body->setMassProps(m, inertia);
  }
  // setMassProps marks a zero mass static; a kinematic body must not be.
  int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  body->setCollisionFlags(flags | (b.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
  // A body that cannot turn (a racer: code turns it) has no spin, so no gyroscopic torque: the
  // solver need not work one out for it every step.
  int bodyFlags = body->getFlags() | BT_DISABLE_WORLD_GRAVITY;
  if (freeze == 7u) bodyFlags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  else bodyFlags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  body->setFlags(bodyFlags);
  body->setGravity(btVector3(0, 0, 0));
  body->setDamping(0, 0);
  body->setAngularFactor(btVector3(freeze & 1u ? 0 : 1, freeze & 2u ? 0 : 1, freeze & 4u ? 0 : 1));
  body->updateInertiaTensor();
  if (!force && filterChanged && b.inWorld) Refilter(body);
}

// ---- the step ----

void BulletScene::BuildPending() {
  if (!anyPending_) return;
  anyPending_ = false;
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->dirty) Build(*colliders_[i]);
  for (auto& b : bodies_)
    if (b->compoundDirty) BuildCompound(*b);
}

void BulletScene::SyncBody(BodyRec& b, float dt) {
  Rigidbody& rb = *b.rb;
  const Transform& t = rb.transform();
  btRigidBody* body = b.body.get();
  ApplyBodySettings(b, false);
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  if (depth != b.depth) {
    b.depth = depth;
    orderDirty_ = true;
  }

  if (const auto v = t.hierarchyVersion(); v != b.version) {
    // Moved by code: the body goes where its transform now is.
    const btTransform pose = BodyPose(b);
    const bool placed = !b.kinematic || !b.stepped ||
                        (pose.getOrigin() - body->getWorldTransform().getOrigin()).length() > settings_.teleportDistance;
    body->setWorldTransform(pose);
    if (placed) body->setInterpolationWorldTransform(pose);
    b.version = v;
  }
  if (rb.pendingPosition_ || rb.pendingRotation_) {
    btTransform pose = body->getWorldTransform();
    if (rb.pendingPosition_) pose.setOrigin(ToBt(*rb.pendingPosition_));
    if (rb.pendingRotation_) pose.setRotation(ToBt(glm::normalize(*rb.pendingRotation_)));
    body->setWorldTransform(pose);
    // A kinematic body keeps its previous pose for the interpolation: Bullet derives its velocity.
    if (!b.kinematic) body->setInterpolationWorldTransform(pose);
  }
  if (!b.kinematic) {
    Vector3 v = rb.velocity_ + rb.pendingAcceleration_ * dt;
    if (rb.useGravity) v += settings_.gravity * dt;
    v /= 1 + dt * std::max(rb.drag, 0.f);
    Vector3 w = rb.angularVelocity_ / (1 + dt * std::max(rb.angularDrag, 0.f));
    if (b.freeze & 1u) w.x = 0;
    if (b.freeze & 2u) w.y = 0;
    if (b.freeze & 4u) w.z = 0;
    body->setLinearVelocity(ToBt(v));
    body->setAngularVelocity(ToBt(w));
    b.preVelocity = v;
  }
  rb.pendingAcceleration_ = Vector3(0);
}

void BulletScene::TakeOffset(ColliderRec& r) {
  // Where the collider sits on its body, read from the transforms.
  if (r.body) r.offset = BodyPose(*r.body).inverse() * ColliderPose(*r.collider);
}

void BulletScene::PlaceAttachedTrigger(ColliderRec& r) {
  if (!r.object || !r.body) return;
  const btTransform pose = r.body->body->getWorldTransform() * r.offset;
  r.object->setWorldTransform(pose);
  r.object->setInterpolationWorldTransform(pose);
}

void BulletScene::SyncCollider(ColliderRec& r) {
  Collider& c = *r.collider;
  const Transform& t = c.transform();
  if (r.dirty || c.isTrigger != r.trigger || c.center != r.center || c.friction != r.friction ||
      c.bounciness != r.bounciness || !(c.shape() == r.shape)) {
    Build(r);
    return;
  }
  if (const int layer = c.gameObject().layer; layer != r.layer) {
    r.layer = layer;
    if (r.object) Refilter(r.object.get());
  }
  const auto v = t.hierarchyVersion();
  if (v == r.version) {
    if (r.body && r.trigger) PlaceAttachedTrigger(r);  // its body may have been moved
    return;
  }
  r.version = v;
  if (r.body && &c.gameObject() == &r.body->rb->gameObject() && (!t.parent() || c.center == Vector3(0))) {
    // A collider on its body's own object moves with the body, and no new parent can put a nearer
    // body between them: short of a new scale it stays where it sits on the body. On a root object
    // that holds wherever its centre is (every racer, every step); under a parent (belts' arrows,
    // each a body carrying a trigger, moved every frame) exactly only when it is centred, as what
    // moves above may turn and stretch the offset.
    if (t.lossyScale() != r.scale) Build(r);
    else if (r.trigger) PlaceAttachedTrigger(r);
    return;
  }
  // Bodies coming and going mark what they hold for a rebuild; only a new parent somewhere above
  // can hand the collider to another body unnoticed.
  if (t.ancestryVersion() != r.ancestry) {
    if (FindBodyAbove(t) != r.body) {
      Build(r);
      return;
    }
    r.ancestry = t.ancestryVersion();
  }
  if (t.lossyScale() != r.scale) {
    Build(r);
    return;
  }
  if (!r.built.shape) return;
  if (r.body) {
    if (r.trigger) {
      TakeOffset(r);
      PlaceAttachedTrigger(r);
    } else if (r.child >= 0 && r.child < r.body->compound->getNumChildShapes()) {
      const btTransform local = BodyPose(*r.body).inverse() * ColliderPose(c);
      const btTransform& old = r.body->compound->getChildTransform(r.child);
      if ((local.getOrigin() - old.getOrigin()).length2() > 1e-10f ||
          (local.getRotation() - old.getRotation()).length2() > 1e-10f)
        r.body->compound->updateChildTransform(r.child, local, true);
    }
    return;
  }
  // A body-less collider moved by code. Solid ones become kinematic so that what they meet is
  // pushed along at their speed rather than just shoved out.
  btCollisionObject* o = r.object.get();
  const btTransform pose = ColliderPose(c);
  const btVector3 step = pose.getOrigin() - o->getWorldTransform().getOrigin();
  if (!r.trigger && !r.mover) {
    r.mover = true;
    o->setCollisionFlags((o->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
    o->forceActivationState(DISABLE_DEACTIVATION);
  }
  o->setWorldTransform(pose);
  if (r.trigger || step.length() > settings_.teleportDistance) o->setInterpolationWorldTransform(pose);
  // A solid mover is a kinematic object kept awake: the step brings its bounds up to date itself,
  // before it looks for pairs. A trigger stays a sleeping static object, whose bounds only this
  // updates. A sphere's bounds do not turn with it, so one that only turned (a spinning pick-up)
  // keeps the bounds its last update gave it (those it was added with lack the contact margin).
  if (!r.trigger) return;
  if (r.bounded && r.shape.kind == ShapeKind::Sphere && step.x() == 0 && step.y() == 0 && step.z() == 0) return;
  world_->updateSingleAabb(o);
  r.bounded = true;
}

void BulletScene::WriteBack() {
  auto& order = order_;
  if (orderDirty_) {
    // Parents first, so a child's world pose is set against its parent's new one. Kept from step
    // to step: bodies come, go and change parents far more rarely than they step.
    orderDirty_ = false;
    order.clear();
    for (auto& b : bodies_)
      if (b->inWorld) order.push_back(b.get());
    std::stable_sort(order.begin(), order.end(), [](auto* x, auto* y) { return x->depth < y->depth; });
  }
  auto& written = written_;
  written.clear();
  for (BodyRec* b : order) {
    Rigidbody& rb = *b->rb;
    btRigidBody* body = b->body.get();
    const bool moved = rb.pendingPosition_ || rb.pendingRotation_;
    if (!b->kinematic || moved) {
      const btTransform& pose = body->getWorldTransform();
      rb.transform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
      written.push_back(b);
    }
    rb.velocity_ = FromBt(body->getLinearVelocity());
    rb.angularVelocity_ = FromBt(body->getAngularVelocity());
    rb.pendingPosition_.reset();
    rb.pendingRotation_.reset();
    b->stepped = true;
  }
  // Versions only after every write: a parent's write moves its children's transforms too.
  for (BodyRec* b : written) {
    b->version = b->rb->transform().hierarchyVersion();
    if (!b->kinematic) world_->updateSingleAabb(b->body.get());  // queries between steps see the new pose
  }
}

void BulletScene::Step(float dt) {
  for (auto& b : bodies_) SyncBody(*b, dt);
  // Most colliders never change, and looking at one is mostly waiting for its records to come in
  // from memory: ask for those a few colliders ahead, so they arrive while the others are looked at.
  constexpr size_t kRecordsAhead = 8, kObjectsAhead = 4;
  const size_t n = colliders_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kRecordsAhead < n) __builtin_prefetch(colliders_[i + kRecordsAhead].get());
    if (i + kObjectsAhead < n) {
      const ColliderRec& ahead = *colliders_[i + kObjectsAhead];
      __builtin_prefetch(ahead.collider);
      __builtin_prefetch(reinterpret_cast<const char*>(ahead.collider) + 64);
      __builtin_prefetch(&ahead.owner->layer);
      __builtin_prefetch(&ahead.owner->transform());
    }
    SyncCollider(*colliders_[i]);
  }
  for (auto& b : bodies_)
    if (b->compoundDirty) BuildCompound(*b);
  if (!joints_.empty()) SyncJoints();
  anyPending_ = false;
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
}

}  // namespace rr
