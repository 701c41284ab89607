#include "game/course/ObjetoMovil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/course/Knocker.h"
#include "game/course/Obstacle.h"
#include "game/course/RoomObjects.h"
#include "game/course/StartGate.h"

namespace rr {

void ObjetoMovil::Init(const Obstacle& marker) {
  speed = marker.speed;
  delay = marker.delay;
  range = marker.range;
}

void ObjetoMovil::Start() {
  direction = 1;
  originalPosition = transform().position();
}

void ObjetoMovil::FixedUpdate() {
  if (!RoomObjects::RunHere()) return;
  const float step = Time::deltaTime;
  if (!StartGate::Passed(delayTime, delay, isActive, step)) return;
  // At an end the bar stands still for one step while it turns.
  if (direction == 1) {
    if (x < range) x += step * speed;
    else {
      direction = -1;
      changeDirection = true;
    }
  } else {
    if (x > -range) x -= step * speed;
    else {
      direction = 1;
      changeDirection = true;
    }
  }
  switch (eje) {
    case Eje::X: newPosition = {x, 0, 0}; break;
    case Eje::Z: newPosition = {0, 0, x}; break;
    case Eje::Y: newPosition = {0, x, 0}; break;
  }
  transform().SetPosition(originalPosition + newPosition);

  Knocker* knocker = changeDirection ? GetComponent<Knocker>() : nullptr;
  if (!knocker) return;
  changeDirection = false;
  // The knock follows the travel; a bar that moves up and down throws the way it always did.
  if (eje == Eje::X) knocker->ChangeKnockDirection(direction < 0 ? KnockDirection::Left : KnockDirection::Right);
  else if (eje == Eje::Z) knocker->ChangeKnockDirection(direction < 0 ? KnockDirection::Back : KnockDirection::Foward);
}

}  // namespace rr
