#pragma once
// On the climb-over-the-top state of the racer's controller: its clip ends the climb near its end,
// but a state cut short (a bot's late jump, a push) never gets there. Leaving the state lets go of
// the pull and the lift and ends a climb still on, so no racer hangs weightless at a ledge or runs
// on the spot held to a top point.
#include "engine/animation/StateMachineBehaviour.h"

namespace rr {

class ClimbTopBehaviour : public StateMachineBehaviour {
 public:
  void OnStateExit(Animator& animator, int layer) override;
};

}  // namespace rr
