/*
 * Rasterises shapes given as distance functions into a float image and writes it as a PNG. The
 * fills all end in FillBox, which turns the distance at each pixel's centre into coverage and
 * blends the paint over what is there. The image holds premultiplied colour until WritePng
 * converts it to 8-bit straight alpha. The shape functions return closures that capture their
 * arguments by value, so they can be nested freely and outlive the call that made them.
 */
#include "tools/Canvas.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>


namespace rr::gen {

// Starts fully transparent. The cast makes the whole product size_t, so a large size doesn't
// overflow int.
Canvas::Canvas(int size) : size_(size), rgba_(static_cast<size_t>(size) * size * 4, 0.f) {}

void Canvas::Fill(const Shape& shape, const Paint& paint, float grow) {
  FillBox(0, 0, size_, size_, shape, paint, grow);
}

// The box only limits which pixels are visited; the shape still uses whole-canvas coordinates.
void Canvas::FillIn(int x0, int y0, int x1, int y1, const Shape& shape, Rgba colour) {
  FillBox(x0, y0, x1, y1, shape, [colour](float, float) { return colour; }, 0);
}

// Stores premultiplied values as FillBox does: white at alpha 0.5 becomes 0.5 in all four
// channels. Points off the canvas are ignored.
void Canvas::Set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= size_ || y >= size_) return;
  float* d = &rgba_[(static_cast<size_t>(y) * size_ + x) * 4];
  d[0] = c.r * c.a;
  d[1] = c.g * c.a;
  d[2] = c.b * c.a;
  d[3] = c.a;
}

void Canvas::FillBox(int x0, int y0, int x1, int y1, const Shape& shape, const Paint& paint, float grow) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, size_);
  y1 = std::min(y1, size_);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Coverage falls from 1 to 0 over the one pixel around the edge: a distance of 0.2 gives
      // 0.3, and with `grow` 6 a distance of 5.7 gives 0.8.
      const float cover = std::clamp(0.5f - (shape(px, py) - grow), 0.f, 1.f);
      if (cover <= 0) continue;
      const Rgba c = paint(px, py);
      const float a = c.a * cover;
      float* d = &rgba_[(static_cast<size_t>(y) * size_ + x) * 4];
      d[0] = c.r * a + d[0] * (1 - a);
      d[1] = c.g * a + d[1] * (1 - a);
      d[2] = c.b * a + d[2] * (1 - a);
      d[3] = a + d[3] * (1 - a);
    }
}

void Canvas::Fill(const Shape& shape, Rgba colour, float grow) {
  Fill(shape, [colour](float, float) { return colour; }, grow);
}

// Also fills `px_`, which pixels() returns, so that stays empty until the first call and doesn't
// follow later fills.
bool Canvas::WritePng(const std::string& path) const {
  px_.resize(rgba_.size());
  for (size_t i = 0; i < rgba_.size(); i += 4) {
    const float a = rgba_[i + 3];
    for (int c = 0; c < 3; ++c) {
      const float v = a > 0 ? rgba_[i + c] / a : 0.f;  // back to straight alpha for PNG
      px_[i + c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    }
    px_[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255));
  }
  return stbi_write_png(path.c_str(), size_, size_, 4, px_.data(), size_ * 4) != 0;
}

Canvas::Shape Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Canvas::Shape RoundBox(float cx, float cy, float hw, float hh, float radius) {
  return [=](float x, float y) {
    // Folds the point into one quadrant, measured from the centre of the corner's arc. With hw =
    // hh = 62 and radius 26, the middle of the right side gives qx = 26, qy = -36 and a distance
    // of 26 - 26 = 0. The radius must not exceed hw or hh.
    const float qx = std::abs(x - cx) - hw + radius, qy = std::abs(y - cy) - hh + radius;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
  };
}

Canvas::Shape Polygon(std::vector<std::pair<float, float>> pts) {
  return [pts = std::move(pts)](float x, float y) {
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const auto [ax, ay] = pts[j];
      const auto [bx, by] = pts[i];
      const float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
      // Nearest point on the edge, as a fraction of its length. Neighbouring points must differ,
      // or this divides zero by zero.
      const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
      d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
      // Counts the edges crossed to the right of the point; an odd count means inside, whatever
      // the winding. Horizontal edges fail the first test, so `ey` is never zero in the division.
      if (((ay > y) != (by > y)) && (x < ax + (y - ay) * ex / ey)) inside = !inside;
    }
    return inside ? -d : d;
  };
}

Canvas::Shape Star(float cx, float cy, float outer, float inner, int points) {
  std::vector<std::pair<float, float>> p;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 ? inner : outer;
    // Starts at -90 degrees, which is straight up with y down; outer and inner points then
    // alternate.
    const float a = static_cast<float>(M_PI) * i / points - static_cast<float>(M_PI) / 2;
    p.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return Polygon(std::move(p));
}

Canvas::Shape Segment(float x0, float y0, float x1, float y1, float hw) {
  return [=](float x, float y) {
    const float ex = x1 - x0, ey = y1 - y0, wx = x - x0, wy = y - y0;
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
    return std::hypot(wx - ex * t, wy - ey * t) - hw;
  };
}

Canvas::Shape Union(Canvas::Shape a, Canvas::Shape b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Canvas::Shape Subtract(Canvas::Shape a, Canvas::Shape b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
// Past a corner the larger distance is less than the true one: 3 pixels beyond two square edges
// gives 3, not 4.24, so a grown corner stays sharp.
Canvas::Shape Intersect(Canvas::Shape a, Canvas::Shape b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

// Holds the end colours outside y0 to y1, which must differ.
Canvas::Paint Gradient(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](float, float y) {
    const float t = std::clamp((y - y0) / (y1 - y0), 0.f, 1.f);
    return Rgba{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                top.a + (bottom.a - top.a) * t};
  };
}

}  // namespace rr::gen
