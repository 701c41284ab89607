#pragma once
// The start trigger: where the camera intro ends. The main camera entering it declares this
// device ready to start; nothing else counts.
#include "engine/core/Component.h"

namespace rr {

class StartRaceCollider : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace rr
