/*
 * Zeroes layer 1's weight on exit, whatever layer index the callback receives.
 */
#include "game/character/PunchBehaviour.h"

#include "engine/animation/Animator.h"

namespace rr {

void PunchBehaviour::OnStateExit(Animator& animator, int) { animator.SetLayerWeight(1, 0); }

}  // namespace rr
