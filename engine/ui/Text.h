#pragma once
// A text label in its element's rect: wrapped at the rect's width, aligned in it, optionally
// outlined so it reads over the 3D scene.
#include <optional>
#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Graphic.h"

namespace rr {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct EnumNames<TextAnchor> {
  static std::optional<TextAnchor> Parse(const std::string& s);
};

// Body text is DejaVu Sans; titles, numbers and buttons use the rounded bold display face.
enum class TextFont { Body, Display };

template <>
struct EnumNames<TextFont> {
  static std::optional<TextFont> Parse(const std::string& s);
};

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;                        // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;                         // false: lines run past the rect
  bool outline = false;
  Color outlineColor{0, 0, 0, 0.8f};
  float outlineWidth = 1.5f;                // canvas units
  TextFont font = TextFont::Body;

  Text() { raycastTarget = false; }  // labels rarely block presses meant for what they sit on
  void SetText(const std::string& t) { text = t; }
};

}  // namespace rr
