#pragma once
// A hand's trigger: while the punch clip has it switched on, another racer's trigger collider
// that it touches is knocked down in this hand's direction.
#include "engine/core/Component.h"
#include "game/common/KnockDirection.h"

namespace rr {

class Collider;

class PunchCollider : public Component {
 public:
  bool isActive = false;  // the hand may hit; set once the racer's hands are set up
  KnockDirection knockerDirection = KnockDirection::Foward;  // what this hand gives its victim; template

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace rr
