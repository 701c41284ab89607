#pragma once
// Something the UI draws in its element's rect: a colour and whether it takes pointer hits.
// Fade clips set its alpha.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/animation/AlphaTarget.h"

namespace rr {

class Graphic : public Component, public AlphaTarget {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;  // false: pointer hits pass through to what lies below

  void SetAnimatedAlpha(float alpha) override { color.a = alpha; }
};

}  // namespace rr
