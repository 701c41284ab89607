#pragma once
// A hit zone: whatever racer collider enters it, the racer is knocked down backwards. Unlike a
// knocker it does not ask which of the racer's colliders it was (a second knock-down in the same
// moment is refused by the racer).
#include "engine/core/Component.h"

namespace rr {

class HitCollider : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace rr
