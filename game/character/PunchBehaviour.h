#pragma once
// On the punch states of the racer's controller: when a punch state is left, the punch layer
// lets go of the arms again.
#include "engine/animation/StateMachineBehaviour.h"

namespace rr {

class PunchBehaviour : public StateMachineBehaviour {
 public:
  void OnStateExit(Animator& animator, int layer) override;
};

}  // namespace rr
