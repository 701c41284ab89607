#pragma once
// The UI's icons, drawn from vector shapes at build time.
#include <string>
#include <vector>

#include "tools/Canvas.h"

namespace rr::gen {

struct NamedSprite {
  std::string name;  // file name under Images/, without ".png"
  Canvas image;
};

std::vector<NamedSprite> MakeSprites();

}  // namespace rr::gen
