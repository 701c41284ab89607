#include "game/character/ClimbTopBehaviour.h"

#include "engine/animation/Animator.h"
#include "game/character/PlayerMovement.h"

namespace rr {

void ClimbTopBehaviour::OnStateExit(Animator& animator, int) {
  auto* m = animator.GetComponent<PlayerMovement>();
  if (!m) return;
  // Played again after its climb had ended (a trigger left over from the climb), the clip may have
  // switched the pull on and been cut short before switching it off: the racer would run on the
  // spot, held to the old top point.
  m->StopMoveToEndPosition();
  m->StopVertical();
  if (m->isClimbing) m->ClimbEnd();
}

}  // namespace rr
