#pragma once
// The menu's pictures, drawn from vector shapes at build time: the four tutorial pictures (turn,
// jump, slow down, punch, each a moment of a race with the control that does it), the pointing
// hand that shows the gesture on them, and the icons of the menu's buttons and notices.
#include <string>
#include <vector>

#include "tools/Canvas.h"

namespace rr::gen {

struct NamedMenuImage {
  std::string name;  // file name under Images/, without ".png"
  Canvas image;
};

std::vector<NamedMenuImage> MakeMenuImages();

}  // namespace rr::gen
