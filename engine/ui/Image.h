#pragma once
// A sprite (or a plain colour when it has none) drawn in its element's rect. The filled kind
// shows only `fillAmount` of it: a bar growing from one side, or a clock sweep. A sliced sprite
// keeps its corners at their size however large the rect (rounded panels and buttons); a bar
// that is both filled and sliced shrinks with rounded ends.
//
// Scene data usually names a skin style instead of the pieces: { "style": "Panel" } takes the
// sprite, slicing and base colour from the UI skin (see UiSkin.h), and `color` then tints it.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NineSlice.h"

namespace rr {

class Texture;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
  static std::optional<ImageType> Parse(const std::string& s);
};
template <>
struct EnumNames<FillMethod> {
  static std::optional<FillMethod> Parse(const std::string& s);
};

class Image : public Graphic {
 public:
  std::shared_ptr<Texture> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;         // 0..1 of the image shown (Filled)
  int fillOrigin = 0;           // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top
  bool fillClockwise = true;    // Radial360
  bool preserveAspect = false;  // fit the sprite inside the rect keeping its shape
  bool sliced = false;          // nine-slice the sprite by `border`
  SliceBorder border;           // sprite px
  float borderScale = 0.5f;     // canvas units per sprite px of the border
  Color styleColor{1, 1, 1, 1}; // the style's colour, multiplied with `color`

  // By asset path ("Images/coin"); an empty or unknown path leaves no sprite (plain colour).
  void SetSprite(const std::string& path);
  void SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
  const std::string& spritePath() const { return spritePath_; }
  // Takes sprite, slicing and base colour from the skin's named style; an unknown name keeps
  // the image as it is (logged).
  void SetStyle(const std::string& name);
  const std::string& style() const { return style_; }

 private:
  std::string spritePath_;
  std::string style_;
};

}  // namespace rr
