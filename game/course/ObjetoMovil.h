#pragma once
// A sliding bar: on the room host it runs back and forth at constant speed between
// `originalPosition` - `range` and + `range` along its axis, starting from the middle towards +.
// A bar that carries a Knocker turns the knock to follow its travel at each end (on every client,
// by remote call). Other clients see the motion through the template's transform replication.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/course/Eje.h"

namespace rr {

class Obstacle;

class ObjetoMovil : public Component {
 public:
  Eje eje = Eje::X;          // axis of travel; template
  float speed = 0;           // m/s
  float delay = 0;           // s before it starts
  float range = 0;           // m, half travel
  bool isActive = false;     // the delay has passed
  float x = 0;               // m, offset from the starting point along the axis
  int direction = 1;         // +1 or -1
  Vector3 originalPosition{0, 0, 0};
  Vector3 newPosition{0, 0, 0};  // the offset of the current step
  float delayTime = 0;       // s counted towards the delay
  bool changeDirection = false;  // turned at an end; cleared once the knock follows

  void Init(const Obstacle& marker);
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace rr
