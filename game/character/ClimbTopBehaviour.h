#pragma once
// On the climb-over-the-top state of the racer's controller: its clip ends the climb near its end,
// but a state cut short (a bot's late jump, a push) never gets there. Leaving the state with the
// climb still on ends it then, so no racer hangs weightless at a ledge.
#include "engine/animation/StateMachineBehaviour.h"

namespace rr {

class ClimbTopBehaviour : public StateMachineBehaviour {
 public:
  void OnStateExit(Animator& animator, int layer) override;
};

}  // namespace rr
