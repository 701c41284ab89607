/*
 * Turns names from scene data into image settings: enum spellings into values, an asset path into
 * a texture, a skin style into sprite, slicing and base colour.
 */
#include "engine/ui/Image.h"

#include "engine/render/Texture.h"
#include "engine/ui/UiSkin.h"

namespace rr {

std::optional<ImageType> EnumNames<ImageType>::Parse(const std::string& s) {
  if (s == "Simple") return ImageType::Simple;
  if (s == "Filled") return ImageType::Filled;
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

namespace rr {

// Copies the style's values, so a later UiSkin::Reload leaves this image unchanged; `color` and
// `type` keep their own settings.
void Image::SetStyle(const std::string& name) {
  const UiStyle* st = UiSkin::Find(name);
  if (!st) return;
  style_ = name;
  spritePath_ = st->spritePath;
  sprite = st->sprite;
  sliced = st->sliced;
  border = st->border;
  borderScale = st->borderScale;
  styleColor = st->color;
}

}  // namespace rr
