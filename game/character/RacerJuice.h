#pragma once
// The small touches on a racer that make its moments read: a dust puff where it lands after a
// real jump or fall, stars over its head when it is knocked down (and a camera jolt when it is
// the player's), and, on the player's own racer, a squash and stretch of the body (stretched on
// the way up, squashed for a moment on touching down, springing back).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rr {

class PlayerMovement;
class Rigidbody;

class RacerJuice : public Component {
 public:
  float minAirTime = 0.25f;   // s off the ground before a landing puffs (steps and bumps do not)
  float squash = 0.22f;       // how far the body flattens on landing (0..1)
  float stretch = 0.16f;      // how far it lengthens when a jump starts
  bool squashAndStretch = true;   // on the player's own racer (bots and other players' copies never)

  void Start() override;
  void LateUpdate() override;

  // The body's height scale `t` seconds into a landing (negative amount) or a jump (positive);
  // 1 once it has settled. Width follows as 1/sqrt(height), so the volume stays the same.
  static float BounceAt(float amount, float t);

 private:
  PlayerMovement* move_ = nullptr;
  Rigidbody* body_ = nullptr;
  Ref<GameObject> model_;
  bool wasFalling_ = false;
  float airTime_ = 0;
  float bounceAmount_ = 0, bounceTime_ = 10;
  int knockDowns_ = 0;
  float downFor_ = 0;  // s left during which the body keeps its shape (lying down, rag-doll)
};

}  // namespace rr
