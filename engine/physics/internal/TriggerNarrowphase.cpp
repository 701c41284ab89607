#include "engine/physics/internal/TriggerNarrowphase.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btConvexPenetrationDepthSolver.h>

namespace rr {

// Called only once the distance search has found the cores overlapping: then the shapes overlap by
// at least their margins, which is all a trigger needs. The point lies between the two and is as
// shallow as that, so a point kept from this step expires no later than a measured one would.
struct TriggerNarrowphase::OverlapDepth : btConvexPenetrationDepthSolver {
  bool calcPenDepth(btSimplexSolverInterface&, const btConvexShape* a, const btConvexShape* b, const btTransform& ta,
                    const btTransform& tb, btVector3& v, btVector3& pa, btVector3& pb, btIDebugDraw*) override {
    btVector3 n = tb.getOrigin() - ta.getOrigin();
    n = n.length2() > SIMD_EPSILON ? n.normalized() : btVector3(0, 1, 0);
    const btScalar depth = std::max(a->getMargin() + b->getMargin(), btScalar(0.01));
    pa = (ta.getOrigin() + tb.getOrigin()) * btScalar(0.5);
    pb = pa + n * depth;
    v = n;
    return true;
  }
};

namespace {

// Where on the segment a..b (in the box's frame) the point nearest the box of half extents
// `half` lies, as a fraction of the way from a to b. The squared distance to the box is convex
// along the segment and, between the places where a coordinate crosses a face's plane, a plain
// quadratic: each such piece is minimised exactly and the best piece wins.
btScalar NearestOnSegment(const btVector3& a, const btVector3& b, const btVector3& half) {
  const btVector3 d = b - a;
  btScalar cuts[8];
  int n = 0;
  cuts[n++] = 0;
  cuts[n++] = 1;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) continue;
    for (const btScalar face : {half[i], -half[i]}) {
      const btScalar t = (face - a[i]) / d[i];
      if (t > 0 && t < 1) cuts[n++] = t;
    }
  }
  for (int i = 1; i < n; ++i)  // a handful: insertion sort
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  auto distance2 = [&](btScalar t) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar x = a[i] + d[i] * t;
      const btScalar out = x > half[i] ? x - half[i] : x < -half[i] ? -half[i] - x : 0;
      sum += out * out;
    }
    return sum;
  };
  btScalar best = 0, bestD2 = BT_LARGE_FLOAT;
  for (int k = 0; k + 1 < n; ++k) {
    const btScalar t0 = cuts[k], t1 = cuts[k + 1], mid = (t0 + t1) / 2;
    btScalar quad = 0, lin = 0;  // the piece's distance² is quad·t² + 2·lin·t + const
    for (int i = 0; i < 3; ++i) {
      const btScalar x = a[i] + d[i] * mid;
      if (x > half[i] || x < -half[i]) {
        const btScalar face = x > half[i] ? half[i] : -half[i];
        quad += d[i] * d[i];
        lin += d[i] * (a[i] - face);
      }
    }
    const btScalar t = quad > 0 ? btClamped(-lin / quad, t0, t1) : t0;
    const btScalar d2 = distance2(t);
    if (d2 < bestD2) {
      bestD2 = d2;
      best = t;
    }
  }
  return best;
}

}  // namespace

// A capsule or a sphere against a box, the commonest pairs there are (a racer's capsule on the
// floors and walls and in the course's zones, hands, rag-doll bones and cannon balls against the
// same, every step), told exactly rather than by the general search: Bullet's capsule is its
// segment grown by its radius, its sphere a point grown by its radius and its box the box's core
// grown by its margin, so the closest points are the segment's (or the point) and the core's
// nearest points pushed out by those, which is what the general search converges to, at a
// fraction of its cost. Only once the segment reaches into the core (a racer pushed half through
// a wall) does a solid pair go back to the search and its penetration depth. A trigger pair counts
// only now: the last step's point goes and one for this step comes.
struct TriggerNarrowphase::RoundBox : btActivatingCollisionAlgorithm {
  RoundBox(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
           const btCollisionObjectWrapper* w1, bool trigger, const CreateFunc& create)
      : btActivatingCollisionAlgorithm(ci, w0, w1),
        manifold(ci.m_manifold ? ci.m_manifold : m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject())),
        create(create),
        ownManifold(!ci.m_manifold),
        trigger(trigger),
        roundFirst(w0->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) {}
  ~RoundBox() override {
    if (deep) {
      deep->~btCollisionAlgorithm();
      m_dispatcher->freeCollisionAlgorithm(deep);
    }
    if (ownManifold) m_dispatcher->releaseManifold(manifold);
  }

  void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1, const btDispatcherInfo& info,
                        btManifoldResult* out) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (ownManifold) manifolds.push_back(manifold);
  }

  btPersistentManifold* manifold;
  const CreateFunc& create;
  btCollisionAlgorithm* deep = nullptr;  // the general search, made the first time it is needed
  bool ownManifold, trigger, roundFirst;
  // The points held are brought up to date before this step's point goes in rather than after:
  // set for a body's one solid, whose compound pair would otherwise do the same once more.
  bool refreshFirst = false;
};

struct TriggerNarrowphase::CreateFunc : btCollisionAlgorithmCreateFunc {
  CreateFunc(btCollisionAlgorithmCreateFunc* solid, btConvexPenetrationDepthSolver* depth) : solid(solid), depth(depth) {
    if (auto* convex = dynamic_cast<btConvexConvexAlgorithm::CreateFunc*>(solid)) {
      perturbations = convex->m_numPerturbationIterations;
      perturbationPoints = convex->m_minimumPointsPerturbationThreshold;
      penetration = convex->m_pdSolver;
    }
  }
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                                                 const btCollisionObjectWrapper* w1) override {
    const int flags = w0->getCollisionObject()->getCollisionFlags() | w1->getCollisionObject()->getCollisionFlags();
    const bool trigger = flags & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    const int t0 = w0->getCollisionShape()->getShapeType(), t1 = w1->getCollisionShape()->getShapeType();
    auto round = [](int t) { return t == CAPSULE_SHAPE_PROXYTYPE || t == SPHERE_SHAPE_PROXYTYPE; };
    if ((round(t0) && t1 == BOX_SHAPE_PROXYTYPE) || (t0 == BOX_SHAPE_PROXYTYPE && round(t1))) {
      // The dispatcher's pool hands out blocks of the largest algorithm's size.
      static_assert(sizeof(RoundBox) <= sizeof(btConvexConvexAlgorithm));
      void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(RoundBox));
      return new (mem) RoundBox(ci, w0, w1, trigger, *this);
    }
    if (!trigger) return solid->CreateCollisionAlgorithm(ci, w0, w1);
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btConvexConvexAlgorithm));
    return new (mem) btConvexConvexAlgorithm(ci.m_manifold, ci, w0, w1, depth, perturbations, perturbationPoints);
  }
  btCollisionAlgorithmCreateFunc* solid;
  btConvexPenetrationDepthSolver* depth;
  btConvexPenetrationDepthSolver* penetration = nullptr;  // the solid pairs' own
  int perturbations = 0, perturbationPoints = 3;
};

void TriggerNarrowphase::RoundBox::processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                                                   const btDispatcherInfo& info, btManifoldResult* out) {
  out->setPersistentManifold(manifold);
  if (trigger && ownManifold) manifold->clearManifold();
  const btCollisionObjectWrapper* rw = roundFirst ? w0 : w1;
  const btCollisionObjectWrapper* bw = roundFirst ? w1 : w0;
  const auto* box = static_cast<const btBoxShape*>(bw->getCollisionShape());
  const btTransform& boxPose = bw->getWorldTransform();
  const btVector3 half = box->getHalfExtentsWithoutMargin();
  btScalar radius;
  btVector3 q;  // the segment's (or the sphere centre's) nearest point to the core, in the box's frame
  if (rw->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto* capsule = static_cast<const btCapsuleShape*>(rw->getCollisionShape());
    radius = capsule->getRadius();
    btVector3 axis(0, 0, 0);
    axis[capsule->getUpAxis()] = capsule->getHalfHeight();
    const btVector3 a = boxPose.invXform(rw->getWorldTransform()(axis));
    const btVector3 b = boxPose.invXform(rw->getWorldTransform()(-axis));
    q = a + (b - a) * NearestOnSegment(a, b, half);
  } else {
    radius = static_cast<const btSphereShape*>(rw->getCollisionShape())->getRadius();
    q = boxPose.invXform(rw->getWorldTransform().getOrigin());
  }
  btVector3 onBox = q;
  for (int i = 0; i < 3; ++i) onBox[i] = btClamped(q[i], -half[i], half[i]);
  const btVector3 gap = q - onBox;
  const btScalar coreDistance = gap.length();
  const bool refreshed = refreshFirst && ownManifold && !trigger;
  if (refreshed) out->refreshContactPoints();
  constexpr btScalar kDeep = 1e-3f;  // m: nearer than this the direction out is no longer clear
  if (!trigger && coreDistance < kDeep) {
    if (!deep) {
      btCollisionAlgorithmConstructionInfo ci(m_dispatcher, 1);
      ci.m_manifold = manifold;
      void* mem = m_dispatcher->allocateCollisionAlgorithm(sizeof(btConvexConvexAlgorithm));
      deep = new (mem) btConvexConvexAlgorithm(manifold, ci, w0, w1, create.penetration, create.perturbations,
                                               create.perturbationPoints);
    }
    deep->processCollision(w0, w1, info, out);
    if (ownManifold) out->refreshContactPoints();
    return;
  }
  const btScalar distance = coreDistance - radius - box->getMargin();
  if (distance <= manifold->getContactBreakingThreshold()) {
    // From the box towards the round shape; with the segment inside the core, from the box's centre.
    const btVector3 n = coreDistance >= kDeep ? gap / coreDistance : q.length2() > SIMD_EPSILON ? q.normalized() : btVector3(0, 1, 0);
    const btVector3 normal = boxPose.getBasis() * n;
    if (roundFirst) out->addContactPoint(normal, boxPose(onBox + n * box->getMargin()), distance);
    else out->addContactPoint(-normal, boxPose(q - n * radius), distance);
  }
  // The point just added is where the transforms put it: a refresh after it would change nothing.
  if (ownManifold && !trigger && !refreshed) out->refreshContactPoints();
}

// A body's shape is a compound of its solids, and nearly every body has one (a racer's capsule, a
// hand, a bone, a ball). Bullet's compound pair keeps a tree and a table for its children and
// looks at each twice a step; for one child it is enough to place that child where the compound
// holds it and hand the pair to the child's own algorithm, as Bullet's would: the same bounds
// test first (a child whose bounds have parted drops its algorithm and points), the same
// refresh of the points held, and the points carry the child's index.
struct TriggerNarrowphase::OneChild : btActivatingCollisionAlgorithm {
  OneChild(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
           bool swapped)
      : btActivatingCollisionAlgorithm(ci, w0, w1), shared(ci.m_manifold), swapped(swapped) {}
  ~OneChild() override { Drop(); }

  void Drop() {
    if (!child) return;
    child->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(child);
    child = nullptr;
  }
  void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1, const btDispatcherInfo& info,
                        btManifoldResult* out) override {
    const btCollisionObjectWrapper* cw = swapped ? w1 : w0;
    const btCollisionObjectWrapper* ow = swapped ? w0 : w1;
    const auto* compound = static_cast<const btCompoundShape*>(cw->getCollisionShape());
    // A compound losing or gaining solids is rebuilt, and its pairs with it, before the next step.
    if (compound->getUpdateRevision() != revision || compound->getNumChildShapes() != 1) {
      Drop();
      if (compound->getNumChildShapes() != 1) return;
      revision = compound->getUpdateRevision();
    }
    const btCollisionShape* shape = compound->getChildShape(0);
    const btTransform& local = compound->getChildTransform(0);
    const btTransform pose = cw->getWorldTransform() * local;
    btVector3 min0, max0, min1, max1;
    shape->getAabb(pose, min0, max0);
    const btVector3 reach(out->m_closestPointDistanceThreshold, out->m_closestPointDistanceThreshold,
                          out->m_closestPointDistanceThreshold);
    ow->getCollisionShape()->getAabb(ow->getWorldTransform(), min1, max1);
    if (!TestAabbAgainstAabb2(min0 - reach, max0 + reach, min1, max1)) {
      Drop();
      return;
    }
    if (child && !childRefreshes) {
      manifolds.resize(0);
      child->getAllContactManifolds(manifolds);
      for (int i = 0; i < manifolds.size(); ++i)
        if (manifolds[i]->getNumContacts()) {
          out->setPersistentManifold(manifolds[i]);
          out->refreshContactPoints();
          out->setPersistentManifold(nullptr);
        }
    }
    btCollisionObjectWrapper childWrap(cw, shape, cw->getCollisionObject(), pose, local, -1, 0);
    if (!child) {
      child = m_dispatcher->findAlgorithm(&childWrap, ow, shared, BT_CONTACT_POINT_ALGORITHMS);
      auto* round = dynamic_cast<RoundBox*>(child);
      if (round) round->refreshFirst = true;
      childRefreshes = round != nullptr;
    }
    const bool first = out->getBody0Internal() == cw->getCollisionObject();
    const btCollisionObjectWrapper* kept = first ? out->getBody0Wrap() : out->getBody1Wrap();
    if (first) {
      out->setBody0Wrap(&childWrap);
      out->setShapeIdentifiersA(-1, 0);
    } else {
      out->setBody1Wrap(&childWrap);
      out->setShapeIdentifiersB(-1, 0);
    }
    child->processCollision(&childWrap, ow, info, out);
    if (first) out->setBody0Wrap(kept);
    else out->setBody1Wrap(kept);
  }
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& out) override {
    if (child) child->getAllContactManifolds(out);
  }

  btPersistentManifold* shared;
  int revision = -1;  // the compound's, when the child's algorithm was made
  btCollisionAlgorithm* child = nullptr;
  btManifoldArray manifolds;
  bool swapped;
  bool childRefreshes = false;  // the child brings its points up to date itself, first

  // Compounds of more than one solid stay Bullet's.
  struct Create : btCollisionAlgorithmCreateFunc {
    Create(btCollisionAlgorithmCreateFunc* bullets, bool swapped) : bullets(bullets), swapped(swapped) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override {
      const auto* compound = static_cast<const btCompoundShape*>((swapped ? w1 : w0)->getCollisionShape());
      if (compound->getNumChildShapes() != 1) return bullets->CreateCollisionAlgorithm(ci, w0, w1);
      void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(OneChild));
      return new (mem) OneChild(ci, w0, w1, swapped);
    }
    btCollisionAlgorithmCreateFunc* bullets;
    bool swapped;
  };
};

TriggerNarrowphase::TriggerNarrowphase(btDefaultCollisionConfiguration& config, btCollisionDispatcher& dispatcher)
    : depth_(std::make_unique<OverlapDepth>()) {
  // Any two convex shapes without an algorithm of their own (a capsule or a sphere and a box, say).
  btCollisionAlgorithmCreateFunc* convex = config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE);
  create_ = std::make_unique<CreateFunc>(convex, depth_.get());
  for (int i = 0; i < MAX_BROADPHASE_COLLISION_TYPES; ++i)
    for (int j = 0; j < MAX_BROADPHASE_COLLISION_TYPES; ++j)
      if (config.getCollisionAlgorithmCreateFunc(i, j) == convex) dispatcher.registerCollisionCreateFunc(i, j, create_.get());
  // Every body against anything, and two bodies (the first one's child, then the other's).
  for (int i = 0; i < MAX_BROADPHASE_COLLISION_TYPES; ++i) {
    const bool compound = i == COMPOUND_SHAPE_PROXYTYPE;
    oneChild_.push_back(std::make_unique<OneChild::Create>(config.getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, i), false));
    dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, i, oneChild_.back().get());
    if (compound) continue;
    oneChild_.push_back(std::make_unique<OneChild::Create>(config.getCollisionAlgorithmCreateFunc(i, COMPOUND_SHAPE_PROXYTYPE), true));
    dispatcher.registerCollisionCreateFunc(i, COMPOUND_SHAPE_PROXYTYPE, oneChild_.back().get());
  }
}

TriggerNarrowphase::~TriggerNarrowphase() = default;

}  // namespace rr
