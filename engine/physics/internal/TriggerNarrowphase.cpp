#include "engine/physics/internal/TriggerNarrowphase.h"

#include <algorithm>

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

struct TriggerNarrowphase::CreateFunc : btCollisionAlgorithmCreateFunc {
  CreateFunc(btCollisionAlgorithmCreateFunc* solid, btConvexPenetrationDepthSolver* depth) : solid(solid), depth(depth) {
    if (auto* convex = dynamic_cast<btConvexConvexAlgorithm::CreateFunc*>(solid)) {
      perturbations = convex->m_numPerturbationIterations;
      perturbationPoints = convex->m_minimumPointsPerturbationThreshold;
    }
  }
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                                                 const btCollisionObjectWrapper* w1) override {
    const int flags = w0->getCollisionObject()->getCollisionFlags() | w1->getCollisionObject()->getCollisionFlags();
    if (!(flags & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return solid->CreateCollisionAlgorithm(ci, w0, w1);
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btConvexConvexAlgorithm));
    return new (mem) btConvexConvexAlgorithm(ci.m_manifold, ci, w0, w1, depth, perturbations, perturbationPoints);
  }
  btCollisionAlgorithmCreateFunc* solid;
  btConvexPenetrationDepthSolver* depth;
  int perturbations = 0, perturbationPoints = 3;
};

TriggerNarrowphase::TriggerNarrowphase(btDefaultCollisionConfiguration& config, btCollisionDispatcher& dispatcher)
    : depth_(std::make_unique<OverlapDepth>()) {
  // Any two convex shapes without an algorithm of their own (a capsule and a box, say).
  btCollisionAlgorithmCreateFunc* convex = config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE);
  create_ = std::make_unique<CreateFunc>(convex, depth_.get());
  for (int i = 0; i < MAX_BROADPHASE_COLLISION_TYPES; ++i)
    for (int j = 0; j < MAX_BROADPHASE_COLLISION_TYPES; ++j)
      if (config.getCollisionAlgorithmCreateFunc(i, j) == convex) dispatcher.registerCollisionCreateFunc(i, j, create_.get());
}

TriggerNarrowphase::~TriggerNarrowphase() = default;

}  // namespace rr
