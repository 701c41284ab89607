#pragma once
// Delivers a clip's event: the named method is called on every component of the object whose
// type registered it (with the event's argument when the method takes one).
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace rr {

class GameObject;

class AnimationEventSender {
 public:
  // Returns how many components received it.
  static int Send(GameObject& target, const AnimationEvent& event);
  // Sends a batch collected during an update; stops if the object goes away under it.
  static void SendAll(GameObject& target, const std::vector<AnimationEvent>& events);
};

}  // namespace rr
