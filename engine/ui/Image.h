#pragma once
// A sprite (or a plain colour when it has none) drawn in its element's rect. The filled kind
// shows only `fillAmount` of it: a bar growing from one side, or a clock sweep.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Graphic.h"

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

  // By asset path ("Images/coin"); an empty or unknown path leaves no sprite (plain colour).
  void SetSprite(const std::string& path);
  void SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
  const std::string& spritePath() const { return spritePath_; }

 private:
  std::string spritePath_;
};

}  // namespace rr
