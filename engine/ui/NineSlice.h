#pragma once
// Nine-slice layout: a sprite cut by its border into corners that keep their size, edges that
// stretch along one axis and a centre that stretches along both, so one small rounded sprite
// draws panels and buttons of any size. Pure geometry, no drawing.
#include <array>

namespace rr {

// Border widths in sprite pixels, measured inwards from each edge.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

struct NineSlice {
  // The four cut lines along each axis, in the coordinates of the rect given (x0 → x1, y0 → y1),
  // and the texture coordinates at those lines.
  std::array<float, 4> x{}, y{}, u{}, v{};

  // `unitsPerPixel`: how many rect units one sprite pixel of the border takes. When the rect is
  // too small for both borders of an axis, the two shrink together so the corners meet in the
  // middle instead of overlapping. `yDown` says the rect's y runs downwards (screen space), so
  // the sprite's top border goes at y0.
  static NineSlice Layout(float x0, float y0, float x1, float y1, float spriteWidth, float spriteHeight,
                          const SliceBorder& border, float unitsPerPixel, bool yDown);
};

}  // namespace rr
