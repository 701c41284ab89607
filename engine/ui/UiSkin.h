#pragma once
// The game's UI skin: named styles that scene data gives an Image ("style": "Panel") instead of
// a sprite, a slicing border and a colour per screen. Styles live in assets/ui/Skin.json:
//   { "styles": { "Panel": { "sprite": "Images/ui_panel", "border": [32, 32, 32, 32],
//                            "borderScale": 0.5, "color": "#2E3A66", "alpha": 0.92 } } }
// `border` is left, bottom, right, top in sprite pixels; `borderScale` is canvas units per sprite
// pixel (0.5: a 32 px corner is 16 units at the reference resolution).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/NineSlice.h"

namespace rr {

class Texture;

struct UiStyle {
  std::string name;
  std::string spritePath;
  std::shared_ptr<Texture> sprite;  // null when the image is missing: the style draws flat
  SliceBorder border;
  float borderScale = 0.5f;
  bool sliced = true;               // false: the sprite is stretched whole (icons)
  Color color{1, 1, 1, 1};          // multiplied with the Image's own colour
};

class UiSkin {
 public:
  // The named style, or null (logged once per name) when the skin has none.
  static const UiStyle* Find(const std::string& name);
  // Forgets the loaded skin (tests that swap asset folders).
  static void Reload();
};

}  // namespace rr
