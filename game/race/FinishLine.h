#pragma once
// Across the track after the last section. Every racer whose trigger collider crosses it is
// counted and stopped, on every device that shows it; the local racer's crossing ends the race
// here. A racer's solid collider also passes through, and is ignored so nobody counts twice; a
// racer counts once however often it crosses.
#include "engine/core/Component.h"

namespace rr {

class FinishLine : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace rr
