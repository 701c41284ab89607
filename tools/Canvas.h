#pragma once
// An RGBA image painted with anti-aliased vector shapes given as signed distances.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rr::gen {

struct Rgba {
  float r, g, b, a = 1;
};

class Canvas {
 public:
  explicit Canvas(int size);
  // Signed distance in pixels of a point (x, y in 0..size) to a shape: negative inside.
  using Shape = std::function<float(float x, float y)>;
  using Paint = std::function<Rgba(float x, float y)>;

  // Paints where the shape, grown by `grow` pixels, covers a pixel (edges anti-aliased).
  void Fill(const Shape& shape, const Paint& paint, float grow = 0);
  void Fill(const Shape& shape, Rgba colour, float grow = 0);
  // The same, looking only at the pixels of x0 <= x < x1, y0 <= y < y1 (the shape is cut there).
  void FillIn(int x0, int y0, int x1, int y1, const Shape& shape, Rgba colour);
  // Sets one pixel, replacing what was there.
  void Set(int x, int y, Rgba colour);
  bool WritePng(const std::string& path) const;
  int size() const { return size_; }
  const std::vector<std::uint8_t>& pixels() const { return px_; }

 private:
  void FillBox(int x0, int y0, int x1, int y1, const Shape& shape, const Paint& paint, float grow);
  int size_;
  std::vector<float> rgba_;  // premultiplied
  mutable std::vector<std::uint8_t> px_;
};

// Shapes, in pixel coordinates (y down).
Canvas::Shape Circle(float cx, float cy, float r);
Canvas::Shape RoundBox(float cx, float cy, float hw, float hh, float radius);
Canvas::Shape Polygon(std::vector<std::pair<float, float>> points);
Canvas::Shape Star(float cx, float cy, float outer, float inner, int points);
Canvas::Shape Segment(float x0, float y0, float x1, float y1, float halfWidth);
Canvas::Shape Union(Canvas::Shape a, Canvas::Shape b);
Canvas::Shape Subtract(Canvas::Shape a, Canvas::Shape b);
Canvas::Shape Intersect(Canvas::Shape a, Canvas::Shape b);
// Vertical gradient from `top` at y0 to `bottom` at y1.
Canvas::Paint Gradient(Rgba top, Rgba bottom, float y0, float y1);

}  // namespace rr::gen
