#pragma once
// A checkpoint: a racer passing it will come back here after a fall. The last one entered wins,
// so a racer thrown back over an earlier checkpoint restarts from that earlier one.
#include "engine/core/Component.h"

namespace rr {

class RespawnPoint : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace rr
