#pragma once
// A spinner: on the room host it turns about its own up axis from its creation on, `speed`
// degrees per second in its sense. It has no start gate: the marker's delay is kept but not waited
// for. Other clients see the turn through the template's transform replication.
#include "engine/core/Component.h"

namespace rr {

class Obstacle;

class Spiner : public Component {
 public:
  float speed = 0;              // degrees/s
  float delay = 0;              // s; taken from the marker, not waited for
  bool clockDirection = false;  // turning sense
  bool isActive = false;        // set when it starts
  int direction = -1;           // +1 with clockDirection, else -1

  void Init(const Obstacle& marker);
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace rr
