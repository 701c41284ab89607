#pragma once
// The racer's punching. For now it holds only the switch the motor flips: the punch itself
// (targets, hand colliders, cool-down) comes with the combat work.
#include "engine/core/Component.h"

namespace rr {

class PlayerCombat : public Component {
 public:
  bool canPunch = false;  // punching is switched on (PlayerMovement.EnablePunch / DisablePunch)
};

}  // namespace rr
