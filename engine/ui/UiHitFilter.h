#pragma once
// A component that can veto pointer hits on its element: the UI asks every filter on a hit
// element's object before it counts the hit.
#include "engine/core/Math.h"

namespace rr {

class UiHitFilter {
 public:
  virtual ~UiHitFilter() = default;
  // screenPoint in pixels from the screen's lower left corner.
  virtual bool IsRaycastLocationValid(const Vector2& screenPoint) const = 0;
};

}  // namespace rr
