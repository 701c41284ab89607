#pragma once
// A conveyor belt: while a racer's trigger collider is on it, the racer's motion gets half the
// belt's speed added along the belt's direction. The belt sets that extra motion on entry (it does
// not add to it) and clears it on exit: on two belts along the same axis the later entry wins, and
// leaving either clears that axis. Runs on every client by itself.
#include "engine/core/Component.h"
#include "game/course/Direction.h"

namespace rr {

class PlayerMovement;

class CintaMovimiento : public Component {
 public:
  Direction direction = Direction::Foward;
  int speed = 0;  // belt speed; the racer gets half of it

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  static PlayerMovement* RacerOf(Collider& other);
};

}  // namespace rr
