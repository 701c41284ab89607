#pragma once
// Narrowphase for pairs with a trigger on either side: a trigger asks only whether the two overlap,
// never how deep, so when the cores of two convex shapes already overlap the pair is reported at
// once instead of searching for the penetration depth (the costly part for a racer standing in a
// knock zone or a pick-up, every step). A capsule against a box, the commonest such pair, is
// told exactly without any search. Everything else about the pair is Bullet's own.
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace rr {

class TriggerNarrowphase {
 public:
  // Takes over the convex pairs `dispatcher` would hand to `config`'s convex algorithm.
  TriggerNarrowphase(btDefaultCollisionConfiguration& config, btCollisionDispatcher& dispatcher);
  ~TriggerNarrowphase();
  TriggerNarrowphase(const TriggerNarrowphase&) = delete;
  TriggerNarrowphase& operator=(const TriggerNarrowphase&) = delete;

 private:
  struct OverlapDepth;
  struct CapsuleBox;
  struct CreateFunc;
  std::unique_ptr<OverlapDepth> depth_;
  std::unique_ptr<CreateFunc> create_;
};

}  // namespace rr
