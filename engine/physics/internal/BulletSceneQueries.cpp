// BulletScene, second half: which pairs may touch, what touched, and the sphere and ray queries.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletScene.h"

namespace rr {

namespace {
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (std::uint64_t(a) << 32) | b;
}
bool InMask(unsigned mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }
constexpr btScalar kBoundsSlack = 1e-3f;  // m: a query that only grazes an object's bounds still tests it
}  // namespace

// Reads the kind from the user index before casting the user pointer. An object with neither tag
// comes back with detect false, which is what keeps the filter and both queries from using its
// null body and collider.
BulletScene::Side BulletScene::SideOf(const btCollisionObject* o) const {
  Side s;
  if (o->getUserIndex() == kBodyObject) {
    auto* b = static_cast<BodyRec*>(o->getUserPointer());
    s.body = b;
    s.dynamicSolid = !b->kinematic;
    s.detect = b->detect;
    s.heard = b->heard;
    s.layer = b->layer;
  } else if (o->getUserIndex() == kColliderObject) {
    auto* r = static_cast<ColliderRec*>(o->getUserPointer());
    s.col = r;
    s.body = r->body;
    s.trigger = r->trigger;
    s.detect = r->body ? r->body->detect : true;
    s.heard = r->heard;
    s.layer = r->layer;
  } else {
    s.detect = false;
  }
  return s;
}

// The usual engine's rules: something needs a body; solids need a dynamic body to push; a body
// never meets itself; a trigger pair needs somebody to hear of it; then the layer matrix and the
// ignored pairs.
bool BulletScene::ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
  const Side a = SideOf(o0), b = SideOf(o1);
  if (!a.detect || !b.detect) return false;
  if (!a.body && !b.body) return false;
  if (a.body == b.body) return false;
  if ((!a.col && a.body->solids.empty()) || (!b.col && b.body->solids.empty())) return false;
  if (!a.trigger && !b.trigger && !a.dynamicSolid && !b.dynamicSolid) return false;
  if ((a.trigger || b.trigger) && !a.heard && !b.heard) return false;
  if (!settings_.LayersCollide(a.layer, b.layer)) return false;
  if (ignored_.empty()) return true;
  // Bullet asks again every step for pairs of moving objects: no allocation here, and no look-up
  // at all unless both sides have an ignored pair somewhere (a racer against the floor has not).
  auto anyIgnores = [](const Side& s) {
    if (s.col) return s.col->ignores;
    for (const ColliderRec* r : s.body->solids)
      if (r->ignores) return true;
    return false;
  };
  if (!anyIgnores(a) || !anyIgnores(b)) return true;
  auto forEachId = [](const Side& s, auto&& fn) {
    if (s.col) return fn(s.col->collider->id_);
    for (ColliderRec* r : s.body->solids)
      if (fn(r->collider->id_)) return true;
    return false;
  };
  const bool ignored = forEachId(a, [&](std::uint32_t x) {
    return forEachId(b, [&](std::uint32_t y) { return ignored_.count(PairKey(x, y)) > 0; });
  });
  if (ignored) return false;
  return true;
}

// Maps a Bullet child index to a collider. This relies on a body's solids being in the same order
// as its compound's children; with three solids, index 2 gives the third, while -1 or 3 falls back
// to the first. For a collider's own object the index is ignored, as it may be a triangle number.
Collider* BulletScene::ColliderAt(const btCollisionObject* o, int index) const {
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderRec*>(o->getUserPointer())->collider;
  if (o->getUserIndex() != kBodyObject) return nullptr;
  const auto& solids = static_cast<BodyRec*>(o->getUserPointer())->solids;
  if (solids.empty()) return nullptr;
  if (index >= 0 && index < static_cast<int>(solids.size())) return solids[static_cast<size_t>(index)]->collider;
  return solids.front()->collider;
}

// Gives the velocity reported with a contact. A dynamic body uses the stored preVelocity, because
// after solving its live velocity already contains the response to the hit. Kinematic bodies and
// moved body-less solids are not pushed by contacts, so their live value serves; whatever else has
// no body counts as at rest.
Vector3 BulletScene::VelocityOf(const btCollisionObject* o) const {
  const BodyRec* b = nullptr;
  if (o->getUserIndex() == kBodyObject) b = static_cast<BodyRec*>(o->getUserPointer());
  else if (o->getUserIndex() == kColliderObject) {
    auto* r = static_cast<ColliderRec*>(o->getUserPointer());
    b = r->body;
    if (!b) {
      auto* rb = btRigidBody::upcast(o);
      return r->mover && rb ? FromBt(rb->getLinearVelocity()) : Vector3(0);
    }
  }
  if (!b) return Vector3(0);
  return b->kinematic ? FromBt(b->body->getLinearVelocity()) : b->preVelocity;
}

void BulletScene::CollectContacts(std::vector<ContactPair>& out) const {
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const Vector3 v0 = VelocityOf(o0), v1 = VelocityOf(o1);
    // Only a trigger has an object of its own that is not a body's.
    auto isTrigger = [](const btCollisionObject* o) {
      return o->getUserIndex() == kColliderObject && static_cast<const ColliderRec*>(o->getUserPointer())->trigger;
    };
    const bool trigger = isTrigger(o0) || isTrigger(o1);
    // The tracker keeps a pair's first point: a manifold's further points of the same two colliders
    // (a box resting on a floor has four) need not be handed over.
    Collider *lastA = nullptr, *lastB = nullptr;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      // A trigger counts what overlaps it; a solid contact counts from the moment Bullet holds it.
      if (trigger && p.getDistance() > 1e-3f) continue;
      Collider* a = ColliderAt(o0, p.m_index0);
      Collider* b = ColliderAt(o1, p.m_index1);
      if (!a || !b || (a == lastA && b == lastB)) continue;
      lastA = a;
      lastB = b;
      out.push_back({a, b, trigger, FromBt(p.getPositionWorldOnB()), FromBt(p.m_normalWorldOnB), v0, v1});
    }
  }
}

// ---- ignored pairs ----

void BulletScene::SetIgnored(Collider& a, Collider& b, bool ignore) {
  const std::uint64_t key = PairKey(a.id_, b.id_);
  if (ignore == (ignored_.count(key) > 0)) return;
  if (ignore) {
    ignored_.insert(key);
    ignoredWith_[a.id_].push_back(b.id_);
    ignoredWith_[b.id_].push_back(a.id_);
  } else {
    ignored_.erase(key);
    std::erase(ignoredWith_[a.id_], b.id_);
    std::erase(ignoredWith_[b.id_], a.id_);
  }
  for (Collider* c : {&a, &b})
    if (c->slot_ >= 0 && c->slot_ < static_cast<int>(colliders_.size())) {
      ColliderRec& r = *colliders_[static_cast<size_t>(c->slot_)];
      if (r.collider != c) continue;
      r.ignores = HasIgnores(c->id_);
      if (!r.dirty) Refilter(r);
    }
}

bool BulletScene::HasIgnores(std::uint32_t id) const {
  auto it = ignoredWith_.find(id);
  return it != ignoredWith_.end() && !it->second.empty();
}

bool BulletScene::IsIgnored(const Collider& a, const Collider& b) const {
  return ignored_.count(PairKey(a.id_, b.id_)) > 0;
}

void BulletScene::ForgetIgnores(std::uint32_t id) {
  auto it = ignoredWith_.find(id);
  if (it == ignoredWith_.end()) return;
  for (std::uint32_t other : it->second) {
    ignored_.erase(PairKey(id, other));
    // Uses find, not the subscript operator, since an insertion could rehash the map and
    // invalidate the iterator that is still in use.
    if (auto jt = ignoredWith_.find(other); jt != ignoredWith_.end()) std::erase(jt->second, id);
  }
  ignoredWith_.erase(it);
}

// ---- queries ----

std::vector<Collider*> BulletScene::OverlapSphere(const Vector3& centre, float radius, unsigned mask, bool firstOnly) {
  BuildPending();
  std::vector<Collider*> out;
  if (!(radius > 0)) return out;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));

  struct Callback : btCollisionWorld::ContactResultCallback {
    const BulletScene* scene;
    const btCollisionObject* probe;
    btVector3 probeMin, probeMax;
    unsigned mask;
    bool firstOnly;
    std::vector<Collider*>* out;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (firstOnly && !out->empty()) return false;
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o == probe) return false;
      // The tree's leaves are looser than the objects' bounds (a moving piece's leaf covers its
      // sweep): what the probe's bounds miss is out before anything else is looked at.
      if (!TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, probeMin, probeMax)) return false;
      const Side s = scene->SideOf(o);
      if (!s.detect || s.trigger) return false;
      // Whatever addSingleResult would turn away is not worth the narrowphase (most of a
      // query's cost): the same live checks, made before the shapes are tested.
      if (s.col) {
        if (!Wanted(s.col->collider)) return false;
        return !Settled(o->getCollisionShape(), o->getWorldTransform(), s.col->collider);
      }
      const auto& solids = s.body->solids;
      if (solids.size() == 1 && Wanted(solids.front()->collider) && s.body->compound->getNumChildShapes() == 1) {
        const btCompoundShape& compound = *s.body->compound;
        return !Settled(compound.getChildShape(0), o->getWorldTransform() * compound.getChildTransform(0),
                        solids.front()->collider);
      }
      for (const ColliderRec* r : solids)
        if (Wanted(r->collider)) return true;
      return false;
    }
    // Every racer's probe meets its own capsule and the ground under it each frame: a simple
    // shape is decided here when the probe is clearly in or clearly out, and left to the
    // narrowphase near the surface. True when decided (and the collider noted if touched).
    bool Settled(const btCollisionShape* shape, const btTransform& pose, Collider* c) const {
      const btVector3 centre = probe->getWorldTransform().getOrigin();
      btScalar d = 0, reach = static_cast<const btSphereShape*>(probe->getCollisionShape())->getRadius();
      switch (shape->getShapeType()) {
        case CAPSULE_SHAPE_PROXYTYPE: {
          const auto* capsule = static_cast<const btCapsuleShape*>(shape);
          const btVector3 axis = pose.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
          const btScalar len2 = axis.length2();
          const btVector3 rel = centre - pose.getOrigin();
          const btScalar t = len2 > 0 ? btClamped(rel.dot(axis) / len2, btScalar(-1), btScalar(1)) : 0;
          d = (rel - axis * t).length();
          reach += capsule->getRadius();
          break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
          d = (centre - pose.getOrigin()).length();
          reach += static_cast<const btSphereShape*>(shape)->getRadius();
          break;
        case BOX_SHAPE_PROXYTYPE: {
          const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
          const btVector3 local = pose.invXform(centre);
          btVector3 nearest = local;
          for (int k = 0; k < 3; ++k) nearest[k] = btClamped(local[k], -half[k], half[k]);
          d = (local - nearest).length();  // 0 inside: deep in counts as touching
          break;
        }
        default:
          return false;
      }
      constexpr btScalar kBand = 0.01f;  // m; the narrowphase's own tolerance is far inside this
      if (d > reach + kBand) return true;
      if (d >= reach - kBand) return false;
      if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
      return true;
    }
    bool Wanted(const Collider* c) const { return !c->isTrigger && InMask(mask, c->gameObject().layer); }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      const bool probeFirst = w0->getCollisionObject() == probe;
      Collider* c = scene->ColliderAt(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                      probeFirst ? i1 : i0);
      if (c && !c->isTrigger && InMask(mask, c->gameObject().layer) &&
          std::find(out->begin(), out->end(), c) == out->end())
        out->push_back(c);
      return 0;
    }
  } cb;
  cb.scene = this;
  cb.probe = &probe;
  const btVector3 reach(radius + kBoundsSlack, radius + kBoundsSlack, radius + kBoundsSlack);
  cb.probeMin = ToBt(centre) - reach;
  cb.probeMax = ToBt(centre) + reach;
  cb.mask = mask;
  cb.firstOnly = firstOnly;
  cb.out = &out;
  world_->contactTest(&probe, cb);
  return out;
}

bool BulletScene::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, unsigned mask,
                          RaycastHit* hit, bool hitTriggers) {
  BuildPending();
  const float len = glm::length(dir);
  if (!(len > 0) || !(maxDistance > 0)) return false;
  const float dist = std::min(maxDistance, 1e6f);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir / len * dist);

  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    Callback(const btVector3& f, const btVector3& t) : ClosestRayResultCallback(f, t) {
      const btVector3 d = t - f;
      for (int i = 0; i < 3; ++i) {
        inverse[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1 / d[i];
        sign[i] = inverse[i] < 0;
      }
    }
    const BulletScene* scene = nullptr;
    unsigned mask = 0;
    bool hitTriggers = false;
    Collider* collider = nullptr;
    btVector3 inverse;
    unsigned sign[3];
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      // As for the sphere: the object's own bounds first, the tree's leaf being looser.
      const btVector3 slack(kBoundsSlack, kBoundsSlack, kBoundsSlack);
      const btVector3 bounds[2] = {proxy->m_aabbMin - slack, proxy->m_aabbMax + slack};
      btScalar enter = 0;
      if (!btRayAabb2(m_rayFromWorld, inverse, sign, bounds, enter, 0, m_closestHitFraction)) return false;
      const Side s = scene->SideOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      if (!s.detect || (!hitTriggers && s.trigger)) return false;
      // What addSingleResult would turn away for its layer is not worth the shape test: a hazard
      // or ground ray passes the floors, racers and bones it cannot report.
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (s.col) {
        if (!s.col->collider || !InMask(mask, s.col->collider->gameObject().layer)) return false;
        if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE)
          return !SettledBox(*static_cast<const btBoxShape*>(o->getCollisionShape()), o->getWorldTransform(), o,
                             s.col->collider);
        return true;
      }
      const auto& solids = s.body->solids;
      if (solids.size() == 1 && solids.front()->collider && InMask(mask, solids.front()->collider->gameObject().layer) &&
          s.body->compound->getNumChildShapes() == 1 &&
          s.body->compound->getChildShape(0)->getShapeType() == BOX_SHAPE_PROXYTYPE)
        return !SettledBox(*static_cast<const btBoxShape*>(s.body->compound->getChildShape(0)),
                           o->getWorldTransform() * s.body->compound->getChildTransform(0), o, solids.front()->collider);
      for (const ColliderRec* r : solids)
        if (r->collider && InMask(mask, r->collider->gameObject().layer)) return true;
      return false;
    }
    // Most of a course is boxes, and Bullet meets a box with its general convex cast, an iterative
    // search. A ray that comes from well outside and enters clearly through one face has an exact
    // answer: the slabs. Whatever starts in or near the box, grazes it, enters near an edge or
    // ends near its surface is left to Bullet. True when decided (and the hit kept if nearer).
    bool SettledBox(const btBoxShape& box, const btTransform& pose, const btCollisionObject* o, Collider* c) const {
      constexpr btScalar kBand = 0.02f;  // m; Bullet's own cast is good to well inside this
      const btVector3 half = box.getHalfExtentsWithMargin();
      const btVector3 a = pose.invXform(m_rayFromWorld), d = pose.invXform(m_rayToWorld) - a;
      const btScalar length = d.length();
      if (!(length > kBand)) return false;
      auto span = [&](btScalar grow, btScalar& enter, int& axis) {  // of the ray in the box grown by grow
        enter = 0;
        btScalar leave = 1;
        axis = -1;
        for (int k = 0; k < 3; ++k) {
          const btScalar h = half[k] + grow;
          if (std::fabs(d[k]) < 1e-9f) {
            if (std::fabs(a[k]) > h) return false;
            continue;
          }
          btScalar t0 = (-h - a[k]) / d[k], t1 = (h - a[k]) / d[k];
          if (t0 > t1) std::swap(t0, t1);
          if (t0 > enter) {
            enter = t0;
            axis = k;
          }
          leave = std::min(leave, t1);
        }
        return enter <= leave;
      };
      btScalar enter;
      int axis;
      if (!span(kBand, enter, axis)) return true;  // clear of it
      if (axis < 0) return false;                  // starts in or near it
      if (!span(0, enter, axis) || axis < 0 || (1 - enter) * length < kBand) return false;
      const btVector3 at = a + d * enter;
      for (int k = 0; k < 3; ++k)
        if (k != axis && std::fabs(at[k]) > half[k] - kBand) return false;  // near an edge
      if (enter >= m_closestHitFraction) return true;
      btVector3 normal(0, 0, 0);
      normal[axis] = d[axis] > 0 ? -1 : 1;
      // Bullet asks needsCollision of a const callback; this one is the query's own, not const.
      auto& self = const_cast<Callback&>(*this);
      self.collider = c;
      self.m_closestHitFraction = enter;
      self.m_collisionObject = o;
      self.m_hitNormalWorld = pose.getBasis() * normal;
      self.m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, enter);
      return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = scene->ColliderAt(r.m_collisionObject, index);
      if (!c || !InMask(mask, c->gameObject().layer)) return m_closestHitFraction;
      collider = c;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
  } cb(from, to);
  cb.scene = this;
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  world_->rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.collider) return false;
  if (hit) {
    hit->collider = cb.collider;
    hit->rigidbody = cb.collider->attachedRigidbody();
    hit->point = FromBt(cb.m_hitPointWorld);
    hit->normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    hit->distance = cb.m_closestHitFraction * dist;
  }
  return true;
}

}  // namespace rr
