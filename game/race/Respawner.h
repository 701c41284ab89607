#pragma once
// A fall-out zone below the track: a racer entering it is put back at its last checkpoint. Falls
// of real players (other devices' ones too) are reported to analytics; bots' are not.
#include "engine/core/Component.h"

namespace rr {

class Respawner : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace rr
