#pragma once
// An invisible marker volume in the course that tells a bot passing through it to turn, to steer
// left or right, or to jump. Its group may overwrite its type when the scene starts.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/character/BotColliderType.h"

namespace rr {

class Collider;
class PlayerMovement;

class BotCollider : public Component {
 public:
  bool enableMesh = false;  // draw the marker (while laying out a course); template
  BotColliderType colliderType = BotColliderType::Turn;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  static PlayerMovement* BotOf(Collider& other);
  Routine SteerAfter(PlayerMovement* bot, float delay, float value);
};

}  // namespace rr
