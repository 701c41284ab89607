/*
 * Maps names to the image enums and binds a sprite to an image by asset path.
 */
#include "engine/ui/Image.h"

#include "engine/render/Texture.h"

namespace rr {

std::optional<ImageType> EnumNames<ImageType>::Parse(const std::string& s) {
  if (s == "Simple") return ImageType::Simple;
  if (s == "Filled") return ImageType::Filled;
  // Matching is exact, case included; an unknown name gives nullopt rather than a default.
  return std::nullopt;
}

std::optional<FillMethod> EnumNames<FillMethod>::Parse(const std::string& s) {
  if (s == "Horizontal") return FillMethod::Horizontal;
  if (s == "Vertical") return FillMethod::Vertical;
  if (s == "Radial360") return FillMethod::Radial360;
  return std::nullopt;
}

void Image::SetSprite(const std::string& path) {
  spritePath_ = path;
  sprite = path.empty() ? nullptr : Texture::Load(path);
}

}  // namespace rr
