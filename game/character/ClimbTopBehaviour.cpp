#include "game/character/ClimbTopBehaviour.h"

#include "engine/animation/Animator.h"
#include "game/character/PlayerMovement.h"

namespace rr {

void ClimbTopBehaviour::OnStateExit(Animator& animator, int) {
  auto* m = animator.GetComponent<PlayerMovement>();
  if (!m || !m->isClimbing) return;
  m->StopMoveToEndPosition();
  m->StopVertical();
  m->ClimbEnd();
}

}  // namespace rr
