#pragma once
// The end of a belt's arrow run: an arrow (its trigger collider) that reaches it reappears at
// `initPosition`, the start of the run, in the same step.
#include "engine/core/Component.h"

namespace rr {

class Transform;

class ArrowCollider : public Component {
 public:
  Transform* initPosition = nullptr;  // where the arrows start again

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace rr
