/*
 * Copies a marker's settings and turns the object a little on each physics step. At a speed of 90
 * and a deltaTime of 0.02 the step is 1.8 degrees, negative when clockDirection is off.
 */
#include "game/course/Spiner.h"

#include "engine/core/Time.h"
#include "game/course/Obstacle.h"
#include "game/course/RoomObjects.h"

namespace rr {

void Spiner::Init(const Obstacle& marker) {
  speed = marker.speed;
  delay = marker.delay;
  clockDirection = marker.clockDirection;
  direction = clockDirection ? 1 : -1;
}

void Spiner::Start() {
  isActive = true;
  // Worked out again here so that a clockDirection set without Init also takes effect.
  direction = clockDirection ? 1 : -1;
}

void Spiner::FixedUpdate() {
  if (!RoomObjects::RunHere()) return;
  transform().Rotate({0, Time::deltaTime * speed * static_cast<float>(direction), 0});
}

}  // namespace rr
