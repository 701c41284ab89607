#pragma once
// A push zone: a racer that runs into it is shoved sideways, from the right or from the left, and
// keeps running while it flies.
#include "engine/core/Component.h"

namespace rr {

class Push : public Component {
 public:
  bool fromRight = false;  // the shove comes from the racer's right (it flies to its left)

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace rr
