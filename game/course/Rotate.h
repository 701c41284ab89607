#pragma once
// Turns its object by one degree about its own up axis every frame, on every client: scenery and
// pick-up dressing that needs no network. The speed follows the frame rate.
#include "engine/core/Component.h"

namespace rr {

class Rotate : public Component {
 public:
  void Update() override { transform().Rotate({0, 1, 0}); }
};

}  // namespace rr
