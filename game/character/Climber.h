#pragma once
// A climbing volume at the foot of a ladder or at the top of a climb: a racer's trigger collider
// entering it is handed over to climbing, towards `nextPosition`.
#include "engine/core/Component.h"
#include "game/character/ClimbType.h"

namespace rr {

class Collider;
class Transform;

class Climber : public Component {
 public:
  ClimbType type = ClimbType::Ladder;  // template
  Transform* nextPosition = nullptr;   // where the climb takes the racer; template

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace rr
