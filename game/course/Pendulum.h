#pragma once
// A pendulum: on the room host, once its delay has passed, it swings about its own forward (z)
// axis in quarter swings of one second each: from rest it slows to its positive end (phase 0),
// speeds back to the middle (1), slows to its negative end (2) and speeds back (3). The turn is
// applied per physics step, unscaled, so the swing's width follows the step rate. Two collider
// objects knock racers towards the side it is swinging to: `colliderLeft` is shown while it
// heads for its negative side (phases 1 and 2), `colliderRight` while it heads for its positive
// side (phases 3 and 0); before its second quarter both keep what the template gives them.
#include "engine/core/Component.h"

namespace rr {

class GameObject;
class Obstacle;

class Pendulum : public Component {
 public:
  float speed = 2;          // degrees per step at the most
  float delay = 0;          // s before it starts
  float timer = 0;          // s into the current quarter swing, 0..1
  int phase = 0;            // quarter swing 0..3
  bool isActive = false;    // the delay has passed
  float delayTime = 0;      // s counted towards the delay
  GameObject* colliderLeft = nullptr;   // template
  GameObject* colliderRight = nullptr;  // template

  void Init(const Obstacle& marker);
  void FixedUpdate() override;

  // The turn of one step in a quarter swing at `timer` (degrees about the forward axis).
  static float StepTurn(int phase, float timer, float speed);
};

}  // namespace rr
