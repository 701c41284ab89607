#pragma once
// Narrowphase for pairs with a trigger on either side: a trigger asks only whether the two overlap,
// never how deep, so when the cores of two convex shapes already overlap the pair is reported at
// once instead of searching for the penetration depth (the costly part for a racer standing in a
// knock zone or a pick-up, every step). A capsule or a sphere against a box, trigger or solid (a
// racer on the floors and in the zones, a hand or a ball), is told exactly without any search
// unless the capsule's segment (the sphere's centre) reaches into the box. Everything else about a
// pair is Bullet's own.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace rr {

class TriggerNarrowphase {
 public:
  // Takes over the convex pairs `dispatcher` would hand to `config`'s convex algorithm (solid
  // pairs other than a capsule or a sphere and a box go back to it).
  TriggerNarrowphase(btDefaultCollisionConfiguration& config, btCollisionDispatcher& dispatcher);
  ~TriggerNarrowphase();
  TriggerNarrowphase(const TriggerNarrowphase&) = delete;
  TriggerNarrowphase& operator=(const TriggerNarrowphase&) = delete;

 private:
  struct OverlapDepth;
  struct RoundBox;
  struct CreateFunc;
  struct OneChild;
  std::unique_ptr<OverlapDepth> depth_;
  std::unique_ptr<CreateFunc> create_;
  std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> oneChild_;
};

}  // namespace rr
