// PlayerMovement, climbing: a climbing volume starts a climb; the climb clips' events pull the
// racer to its end point, stop the lift and end the climb (see the "Racer" controller).
#include <spdlog/spdlog.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/PlayerMovement.h"

namespace rr {

void PlayerMovement::Climb(ClimbType type, Vector3 p) {
  spdlog::debug("CLIMB : {}", ToString(type));
  if (!isClimbing) {  // the top after a ladder belongs to the same climb
    ++stats.climbs;
    climbFrom_ = transform().position().y;
  }
  isClimbing = true;
  canRotate = false;
  canJump = false;
  DisableRun();
  currentRotation = fowardRotation;
  if (_body) _body->useGravity = false;
  nextPosition = p;
  switch (type) {
    case ClimbType::Top:
      verticalMovement = 0.2f;
      AnimTrigger("ClimbTop");
      return;
    case ClimbType::Ladder:
      verticalMovement = 0.3f;
      moveToNextPosition = true;
      if (playerCollider) playerCollider->SetEnabled(false);
      AnimBool("Climb", true);
      // Onto the ladder's line, at the height the racer reached it.
      nextPosition = Vector3(p.x, transform().position().y, p.z);
      return;
    case ClimbType::Rocks:
    case ClimbType::Rope:
    case ClimbType::Wall:
      return;
  }
}

void PlayerMovement::ClimbEnd() {
  spdlog::debug("CLIMB END");
  moveToNextPosition = false;
  EnableMovement();
  if (playerCollider) playerCollider->SetEnabled(true);
  AnimBool("Climb", false);
  isClimbing = false;
  if (_body) _body->useGravity = true;
}

}  // namespace rr
