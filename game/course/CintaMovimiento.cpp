/*
 * Sets a racer's extra motion when it enters the belt and zeroes it when it leaves. Both handlers
 * filter the collider through RacerOf and ignore whatever it rejects.
 */
#include "game/course/CintaMovimiento.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/PlayerMovement.h"

namespace rr {

PlayerMovement* CintaMovimiento::RacerOf(Collider& other) {
  // The racer's trigger collider alone: its solid one neither starts nor ends the push.
  return other.isTrigger ? other.gameObject().GetComponent<PlayerMovement>() : nullptr;
}

void CintaMovimiento::OnTriggerEnter(Collider& other) {
  PlayerMovement* racer = RacerOf(other);
  if (!racer) return;
  // An odd speed keeps its half: 5 gives a push of 2.5, or -2.5 for Left and Back.
  const float push = static_cast<float>(speed) * 0.5f;
  switch (direction) {
    case Direction::Left: racer->AddHorizontal(-push); break;
    case Direction::Right: racer->AddHorizontal(push); break;
    case Direction::Foward: racer->AddFoward(push); break;
    case Direction::Back: racer->AddFoward(-push); break;
  }
}

void CintaMovimiento::OnTriggerExit(Collider& other) {
  PlayerMovement* racer = RacerOf(other);
  if (!racer) return;
  // Only this belt's axis is cleared, so a push from a crossing belt stays.
  if (direction == Direction::Left || direction == Direction::Right) racer->AddHorizontal(0);
  else racer->AddFoward(0);
}

}  // namespace rr
