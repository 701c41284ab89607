#include "engine/ui/NineSlice.h"

#include <algorithm>

namespace rr {

namespace {

// One axis: lines lo, lo + a, hi - b, hi and texture coordinates 0, a/size, 1 - b/size, 1.
void SliceAxis(float lo, float hi, float size, float startPx, float endPx, float k, std::array<float, 4>& pos,
               std::array<float, 4>& tex) {
  startPx = std::clamp(startPx, 0.f, size);
  endPx = std::clamp(endPx, 0.f, size - startPx);
  float a = startPx * k, b = endPx * k;
  const float span = std::max(0.f, hi - lo);
  if (a + b > span && a + b > 0) {
    const float fit = span / (a + b);
    a *= fit;
    b *= fit;
  }
  pos = {lo, lo + a, hi - b, hi};
  tex = {0, size > 0 ? startPx / size : 0, size > 0 ? 1 - endPx / size : 1, 1};
}

}  // namespace

NineSlice NineSlice::Layout(float x0, float y0, float x1, float y1, float w, float h, const SliceBorder& b, float k,
                            bool yDown) {
  NineSlice s;
  SliceAxis(x0, x1, w, b.left, b.right, k, s.x, s.u);
  if (yDown) {
    SliceAxis(y0, y1, h, b.top, b.bottom, k, s.y, s.v);
  } else {
    // y up: the rect starts at the bottom, and the image's first row (v = 0) is its top.
    SliceAxis(y0, y1, h, b.bottom, b.top, k, s.y, s.v);
    for (float& t : s.v) t = 1 - t;
  }
  return s;
}

}  // namespace rr
