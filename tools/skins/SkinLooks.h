#pragma once
// The colours, prints and faces of the 45 skins: one painting per texture the game loads.
#include <string>
#include <vector>

#include "tools/skins/SkinPainter.h"

namespace rr::gen {

struct SkinLook {
  std::string file;     // "SimpleCitizens_Nerd": the material's name without its colour
  bool toned;           // painted in the three skin tones, "_White", "_Brown" and "_Black"
  void (*paint)(SkinPainter&);
};

const std::vector<SkinLook>& SkinLooks();

// The skin tones of the `SkinColor` values, in their order.
struct SkinTone {
  const char* name;
  Rgba colour;
};
const std::vector<SkinTone>& SkinTones();

}  // namespace rr::gen
