#pragma once
// A UI element that takes pointer hits only while its object is active in the hierarchy, so a
// hidden panel's leftovers never swallow a press meant for what lies below.
#include "engine/core/Component.h"
#include "engine/ui/UiHitFilter.h"

namespace rr {

class IgnoreUiRaycastWhenInactive : public Component, public UiHitFilter {
 public:
  bool IsRaycastLocationValid(const Vector2&) const override { return gameObject().activeInHierarchy(); }
};

}  // namespace rr
