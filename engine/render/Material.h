#pragma once
// Surface looks, loaded by asset path from assets/materials/PATH.json:
//   { "shader": "Lit", "color": "#d24a3c", "texture": "Images/palette", "emissive": [0,0,0],
//     "transparent": false }
//   { "shader": "Sky", "skyTop": "#3b7bd9", "skyHorizon": "#bfe3ff", "skyBottom": "#e9f3f9" }
// Lit surfaces can carry a pattern drawn in the shader, so floors show speed and distance
// without a texture: "pattern": "checker" | "stripes" | "tiles" | "gradient", with
// "patternColor" (the second colour), "patternScale" (m per repeat: two squares, a stripe pair, a tile; for a
// gradient the height it runs over), "patternOffset" (m; where a gradient starts) and
// "patternSpace": "world" (continuous across pieces, the default) or "object" (moves with it).
// A path with no file gives a shared neutral grey (logged once), so a missing skin colour shows
// as a plain figure instead of stopping the game.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace rr {

enum class ShaderKind { Lit, Unlit, Sky };
enum class SurfacePattern { None, Checker, Stripes, Tiles, Gradient };

struct MaterialSettings {
  ShaderKind shader = ShaderKind::Lit;
  Color color{1, 1, 1, 1};                 // base colour, multiplied with the texture
  std::string texture;                     // "Images/..." asset path; empty: none
  Color emissive{0, 0, 0, 1};              // added after lighting
  bool transparent = false;                // blended, drawn after opaque geometry, no shadow
  SurfacePattern pattern = SurfacePattern::None;
  Color patternColor{1, 1, 1, 1};
  float patternScale = 2;                  // m
  float patternOffset = 0;                 // m
  bool patternInObjectSpace = false;
  Color skyTop{0.23f, 0.48f, 0.85f, 1};    // Sky only: zenith
  Color skyHorizon{0.75f, 0.89f, 1, 1};    // Sky only: horizon
  Color skyBottom{0.9f, 0.95f, 0.98f, 1};  // Sky only: below the horizon
};

class Material {
 public:
  explicit Material(std::string path = {}, MaterialSettings settings = {});

  const std::string& path() const { return path_; }
  MaterialSettings settings;
  // True for the stand-in returned when a path had no file.
  bool isFallback() const { return fallback_; }
  // Stable small number for sorting draw calls.
  unsigned id() const { return id_; }

  // Cached by path; never null.
  static std::shared_ptr<Material> Load(const std::string& path);
  // Parses a material document; a field that is missing keeps its default.
  static MaterialSettings Parse(const std::string& jsonText);
  static std::shared_ptr<Material> Fallback();
  // Forgets cached materials (tests that swap asset folders).
  static void ClearCache();

 private:
  std::string path_;
  bool fallback_ = false;
  unsigned id_;
};

}  // namespace rr
