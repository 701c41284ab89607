#pragma once
// Lines up the active children of its element one after another, top to bottom or left to right,
// each at its own size with `spacing` between them; the line is centred in the element or starts
// at its top (left) edge after `padding`. Children made at run time (shop rows, reward slots)
// fall into place without positions of their own. Arranges in LateUpdate, or at once by Arrange.
#include "engine/core/Component.h"

namespace rr {

class LayoutGroup : public Component {
 public:
  bool vertical = true;
  float spacing = 0;   // canvas units between two children
  float padding = 0;   // canvas units before the first child (when not centred)
  bool centered = true;

  void LateUpdate() override { Arrange(); }
  void Arrange();
};

}  // namespace rr
