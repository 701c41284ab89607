#pragma once
// Where a moving obstacle stands in a section, with its kind and its settings. It does nothing by
// itself: when the section is shown, the room host creates the obstacle named after `type` at the
// marker's place and hands it the marker (Seccion::InstantiateObstacles).
#include "engine/core/Component.h"
#include "game/common/KnockDirection.h"
#include "game/common/ObstacleType.h"

namespace rr {

class Obstacle : public Component {
 public:
  float inverval = 3;     // s, a door's half cycle: open after this, closed again after twice this
  float delay = 0;        // s from the obstacle's creation until it starts
  float speed = 0;        // bars m/s, spinners degrees/s, pendulums degrees per step at most
  float range = 0;        // m, a bar's half travel
  KnockDirection knockDirection = KnockDirection::Foward;  // a door's throw
  int knockForce = 0;     // a door's knock strength (0: the knocker's own default)
  bool clockDirection = false;  // a spinner's turning sense
  ObstacleType type = ObstacleType::Stick;  // the kind, and the template made
};

}  // namespace rr
