/*
 * Builds a texture from two stores: a table with one colour per texture row for each palette slot,
 * and pictures drawn straight onto the canvas. A picture's region is filled from the table on
 * first request and not again, so strip colours, skin and hair have to be set before the drawing
 * that uses them. Shapes take body measures, which the picture's region turns into pixels, and
 * reach the canvas as shape functions. Finishing fills the remaining pictures, then copies the
 * table onto the canvas.
 */
#include "tools/skins/SkinPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rr::gen {

namespace atlas = skinatlas;

// Keeps the low 24 bits and divides each byte by 255, so "#8a8a8a" gives about 0.54 per channel.
// Three-digit shorthand is not expanded: "#f80" reads as 0x000f80.
Rgba Hex(const char* rgb, float alpha) {
  const char* p = rgb[0] == '#' ? rgb + 1 : rgb;
  const unsigned long v = std::strtoul(p, nullptr, 16);
  return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f, alpha};
}

// t is not clamped: 0 gives a, 1 gives b, and values beyond them extrapolate. Alpha is mixed as
// well.
Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// ---- pictures ----

SkinPicture::SkinPicture(Canvas& canvas, const atlas::Region& region) : canvas_(canvas), r_(region) {}

float SkinPicture::Px(float x) const { return atlas::RegionX(r_, x); }
float SkinPicture::Py(float y) const { return atlas::RegionY(r_, y); }
// Pixels per metre across the body. Right is below left in mirrored pictures, and without the
// absolute value their radii and widths would turn negative.
float SkinPicture::Scale() const { return std::abs(r_.w / (r_.right - r_.left)); }

void SkinPicture::Paint(const Canvas::Shape& s, Rgba c) { canvas_.FillIn(r_.x, r_.y, r_.x + r_.w, r_.y + r_.h, s, c); }

void SkinPicture::Circle(float x, float y, float r, Rgba c) { Paint(gen::Circle(Px(x), Py(y), r * Scale()), c); }

void SkinPicture::Ellipse(float x, float y, float rx, float ry, Rgba c) {
  // Measures the distance in units of the half axes, then scales it by the shorter one to get
  // roughly pixels. This is exact for a circle but short along the long axis: with half axes 20
  // and 10, a point 2 pixels past the long end gives 1. Both radii must be above zero.
  const float cx = Px(x), cy = Py(y), ax = rx * Scale(), ay = std::abs(ry / (r_.top - r_.bottom) * r_.h);
  const float k = std::min(ax, ay);
  Paint([=](float px, float py) { return (std::hypot((px - cx) / ax, (py - cy) / ay) - 1) * k; }, c);
}

void SkinPicture::Box(float x, float y, float w, float h, float round, Rgba c) {
  // Height has its own scale, since a region need not have equal pixels per metre both ways; the
  // corner radius uses the horizontal one.
  const float sy = std::abs(r_.h / (r_.top - r_.bottom));
  Paint(RoundBox(Px(x), Py(y), w * 0.5f * Scale(), h * 0.5f * sy, round * Scale()), c);
}

void SkinPicture::Line(float x0, float y0, float x1, float y1, float width, Rgba c) {
  Paint(Segment(Px(x0), Py(y0), Px(x1), Py(y1), width * 0.5f * Scale()), c);
}

void SkinPicture::Poly(const std::vector<std::pair<float, float>>& pts, Rgba c) {
  std::vector<std::pair<float, float>> px;
  for (auto [x, y] : pts) px.emplace_back(Px(x), Py(y));
  Paint(Polygon(std::move(px)), c);
}

void SkinPicture::Star(float x, float y, float r, Rgba c, int points) {
  Paint(gen::Star(Px(x), Py(y), r * Scale(), r * Scale() * 0.45f, points), c);
}

void SkinPicture::Ring(float x, float y, float r, float width, Rgba c) {
  // r runs to the middle of the stroke: r 0.034 with width 0.01 covers 0.029 to 0.039.
  const float cx = Px(x), cy = Py(y), rr = r * Scale(), hw = width * 0.5f * Scale();
  Paint([=](float px, float py) { return std::abs(std::hypot(px - cx, py - cy) - rr) - hw; }, c);
}

void SkinPicture::Arc(float x, float y, float r, float width, bool lower, Rgba c) {
  const float cx = Px(x), cy = Py(y), rr = r * Scale(), hw = width * 0.5f * Scale();
  Paint(
      [=](float px, float py) {
        // Pixel y grows downwards, so the lower half has the larger py.
        const bool side = lower ? py >= cy : py <= cy;
        if (side) return std::abs(std::hypot(px - cx, py - cy) - rr) - hw;
        // Round ends beyond the half.
        const float e1 = std::hypot(px - (cx - rr), py - cy), e2 = std::hypot(px - (cx + rr), py - cy);
        return std::min(e1, e2) - hw;
      },
      c);
}

void SkinPicture::Number(const std::string& digits, float x, float y, float height, Rgba c) {
  // Stroke ends of the seven segments on a 0..1 × 0..2 cell: a b c d e f g.
  static const int kSegs[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
  static const float kEnds[7][4] = {{0, 2, 1, 2}, {1, 2, 1, 1}, {1, 1, 1, 0}, {0, 0, 1, 0},
                                    {0, 0, 0, 1}, {0, 1, 0, 2}, {0, 1, 1, 1}};
  // Two digits of height 0.1 are 0.05 wide with a gap of 0.025, 0.125 in total, so the first
  // starts 0.0625 from x and the next 0.075 further on.
  const float h = height / 2, w = height * 0.5f, gap = height * 0.25f, width = height * 0.16f;
  const float total = digits.size() * w + (digits.size() - 1) * gap;
  // Pictures seen from the front run right to left in body x (see SkinAtlas.h).
  const float dir = r_.right < r_.left ? -1.f : 1.f;
  float left = x - dir * total * 0.5f;
  for (char ch : digits) {
    // Other characters draw nothing but still take up a cell, because the step below runs for them
    // too.
    if (ch >= '0' && ch <= '9') {
      // Bit s switches on stroke kEnds[s]: '1' is 0x06, bits 1 and 2, the two strokes on the
      // right.
      const int bits = kSegs[ch - '0'];
      for (int s = 0; s < 7; ++s)
        if (bits & (1 << s)) {
          const float* e = kEnds[s];
          Line(left + dir * e[0] * w, y - height / 2 + e[1] * h, left + dir * e[2] * w, y - height / 2 + e[3] * h, width, c);
        }
    }
    left += dir * (w + gap);
  }
}

void SkinPicture::Flood(Rgba c) {
  for (int y = r_.y; y < r_.y + r_.h; ++y)
    for (int x = r_.x; x < r_.x + r_.w; ++x) canvas_.Set(x, y, c);
}

void SkinPicture::Band(float top, float bottom, Rgba c) {
  // A row counts when its centre lies in the half-open range, so bands that share an edge never
  // claim the same row. top must be the greater height, or the range is empty.
  const float y0 = Py(top), y1 = Py(bottom);
  for (int y = r_.y; y < r_.y + r_.h; ++y)
    if (y + 0.5f >= y0 && y + 0.5f < y1)
      for (int x = r_.x; x < r_.x + r_.w; ++x) canvas_.Set(x, y, c);
}

// ---- the painter ----

SkinPainter::SkinPainter(Rgba skinTone) : skin(skinTone), canvas_(atlas::kSize) {
  // Slots that a look leaves unfilled stay this grey, in the strips and in picture backgrounds
  // alike.
  for (auto& strip : strips_) strip.fill(Hex("#8a8a8a"));
}

void SkinPainter::Fill(PaletteSlot s, Rgba c) { strips_[static_cast<size_t>(s)].fill(c); }

void SkinPainter::Band(PaletteSlot s, float top, float bottom, Rgba c) {
  for (int row = 0; row < atlas::kSize; ++row) {
    // Height at the row's centre, falling from kBandTop at the top edge of the texture to 0 at the
    // bottom. The top is included and the bottom is not, so adjoining bands leave no gap; where
    // bands overlap, the later call wins.
    const float h = atlas::kBandTop * (1 - (row + 0.5f) / atlas::kSize);
    if (h <= top && h > bottom) strips_[static_cast<size_t>(s)][static_cast<size_t>(row)] = c;
  }
}

void SkinPainter::Stripes(PaletteSlot s, float top, float bottom, float period, Rgba c) {
  // From 1.4 to 1.0 with period 0.1, the stripes start at 1.4, 1.3, 1.2 and 1.1, each 0.05 high.
  // The last is cut at bottom. The period must be positive, or t never gets down to bottom.
  for (float t = top; t > bottom; t -= period) Band(s, t, std::max(bottom, t - period * 0.5f), c);
}

Rgba SkinPainter::StripAt(PaletteSlot s, float height) const {
  // Heights beyond either end of the strip take the colour of its end row.
  const int row = std::clamp(static_cast<int>(atlas::StripY(height)), 0, atlas::kSize - 1);
  return strips_[static_cast<size_t>(s)][static_cast<size_t>(row)];
}

void SkinPainter::Background(const atlas::Region& r, PaletteSlot s, bool head) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    // Head regions measure from the head bone but strips from the feet, hence the kHeadBone shift
    // below.
    const float local = r.top + (y + 0.5f - r.y) / r.h * (r.bottom - r.top);
    const Rgba c = StripAt(s, head ? local + atlas::kHeadBone : local);
    for (int x = r.x; x < r.x + r.w; ++x) canvas_.Set(x, y, c);
  }
}

SkinPicture& SkinPainter::Picture(int which) {
  // The order of both tables matches the indices used by the accessors below, and the first two
  // entries must stay the head pictures because of the which < 2 test.
  static const atlas::Region* regions[6] = {&atlas::kFace,     &atlas::kMask,        &atlas::kTopFront,
                                            &atlas::kTopBack,  &atlas::kBottomFront, &atlas::kBottomBack};
  static const PaletteSlot slots[6] = {PaletteSlot::Skin, PaletteSlot::Accent, PaletteSlot::Top,
                                       PaletteSlot::Top,  PaletteSlot::Bottom, PaletteSlot::Bottom};
  auto& p = pictures_[static_cast<size_t>(which)];
  // The background goes down only once; repeating it would wipe what has been drawn, and strip
  // changes made after it do not show in this picture.
  if (!p) {
    Background(*regions[which], slots[which], which < 2);
    p = std::make_unique<SkinPicture>(canvas_, *regions[which]);
  }
  return *p;
}

SkinPicture& SkinPainter::FacePicture() { return Picture(0); }
SkinPicture& SkinPainter::MaskPicture() { return Picture(1); }
SkinPicture& SkinPainter::ShirtFront() { return Picture(2); }
SkinPicture& SkinPainter::ShirtBack() { return Picture(3); }
SkinPicture& SkinPainter::TrousersFront() { return Picture(4); }
SkinPicture& SkinPainter::TrousersBack() { return Picture(5); }

void SkinPainter::Face(const FaceStyle& f) {
  using E = FaceStyle::Eyes;
  using M = FaceStyle::Mouth;
  SkinPicture& p = FacePicture();
  const Rgba ink = Hex("#2b2b3a"), white = Hex("#ffffff");
  // Eyes sit at ±6.2 cm, 15 cm above the head bone; the mouth at 7 cm.
  constexpr float ex = 0.062f, ey = 0.15f, my = 0.068f;
  if (f.hairline < 0.3f) {
    // The hair's edge on the forehead, a little uneven so it reads as a fringe.
    p.Band(0.32f, f.hairline + 0.012f, hair);
    // The circles are 0.044 across but 0.056 apart, so they leave notches between them. At
    // hairline 0.215 they reach down to 0.207.
    for (int i = 0; i < 6; ++i) p.Circle(-0.14f + i * 0.056f, f.hairline + 0.014f, 0.022f, hair);
  }
  if (f.blush)
    for (float s : {-1.f, 1.f}) p.Ellipse(s * 0.1f, 0.1f, 0.028f, 0.018f, Hex("#ff8a8a", 0.55f));
  if (f.freckles)
    for (float s : {-1.f, 1.f})
      for (int i = 0; i < 3; ++i) p.Circle(s * (0.085f + 0.018f * i), 0.11f + 0.008f * (i % 2), 0.0045f, Hex("#b06a40"));
  if (f.stubble) p.Poly({{-0.13f, 0.12f}, {0.13f, 0.12f}, {0.13f, 0.0f}, {-0.13f, 0.0f}}, Mix(skin, hair, 0.45f));

  // On a dark skin dark eyes need their whites to read.
  const bool darkSkin = 0.3f * skin.r + 0.6f * skin.g + 0.1f * skin.b < 0.5f;
  // Multiplying by s mirrors an offset, as for the lashes; the highlights use a plain offset so
  // they fall on the same side of both eyes.
  for (float s : {-1.f, 1.f}) {
    const float x = s * ex;
    if (darkSkin && (f.eyes == E::Dot || f.eyes == E::Angry || f.eyes == E::Lashes))
      p.Ellipse(x, ey, 0.026f, 0.031f, Hex("#f4f1e8"));
    switch (f.eyes) {
      case E::Dot:
      case E::Angry:
        p.Ellipse(x, ey, 0.019f, 0.026f, f.iris);
        p.Circle(x - 0.006f, ey + 0.01f, 0.0065f, white);
        break;
      case E::Round:
      case E::Glasses:
      case E::BigGlasses:
        p.Ellipse(x, ey, 0.027f, 0.03f, white);
        p.Circle(x, ey - 0.003f, 0.015f, f.iris);
        p.Circle(x - 0.005f, ey + 0.004f, 0.005f, white);
        break;
      case E::Lashes:
        p.Ellipse(x, ey, 0.02f, 0.027f, f.iris);
        p.Circle(x - 0.006f, ey + 0.01f, 0.0065f, white);
        p.Line(x + s * 0.016f, ey + 0.02f, x + s * 0.034f, ey + 0.034f, 0.008f, ink);
        p.Line(x + s * 0.004f, ey + 0.026f, x + s * 0.012f, ey + 0.045f, 0.008f, ink);
        break;
      case E::Sleepy:
        p.Ellipse(x, ey - 0.006f, 0.02f, 0.016f, f.iris);
        // A lid in darkened skin, drawn after the iris to hide its top 7 mm: it covers ey + 0.003
        // to ey + 0.017, and the iris ends at ey + 0.01.
        p.Box(x, ey + 0.01f, 0.05f, 0.014f, 0.004f, Mix(skin, ink, 0.25f));
        break;
      case E::Happy:
        p.Arc(x, ey - 0.008f, 0.018f, 0.011f, false, f.iris);
        break;
      case E::Shades:
        p.Box(x, ey, 0.07f, 0.048f, 0.012f, f.lens);
        p.Line(x - 0.02f, ey + 0.012f, x + 0.005f, ey + 0.012f, 0.006f, Hex("#ffffff", 0.6f));
        break;
      case E::RoundShades:
        p.Circle(x, ey, 0.033f, f.frame);
        p.Circle(x, ey, 0.027f, f.lens);
        break;
      case E::Glow:
        p.Ellipse(x, ey, 0.024f, 0.028f, f.iris);
        p.Circle(x, ey, 0.01f, Hex("#fff3c0"));
        break;
    }
    if (f.eyes == E::Glasses) p.Ring(x, ey, 0.034f, 0.01f, f.frame);
    if (f.eyes == E::BigGlasses) {
      p.Ring(x, ey, 0.04f, 0.016f, f.frame);
    }
    if (f.brows) {
      // Positive tilt lowers the inner ends: a frown.
      const float t = f.browTilt * 0.0012f;
      const float by = ey + 0.048f;
      p.Line(x - s * 0.03f, by + t * 0.5f, x + s * 0.03f, by - t * 0.5f - (f.eyes == E::Angry ? 0.012f : 0), f.thickBrows ? 0.018f : 0.011f,
             hair);
    }
  }
  if (f.eyes == E::Shades || f.eyes == E::RoundShades || f.eyes == E::Glasses || f.eyes == E::BigGlasses)
    p.Line(-0.02f, ey + 0.008f, 0.02f, ey + 0.008f, 0.01f, f.frame);

  switch (f.mouth) {
    case M::Smile: p.Arc(0, my + 0.012f, 0.032f, 0.011f, true, ink); break;
    case M::Grin:
      p.Poly({{-0.05f, my + 0.014f}, {0.05f, my + 0.014f}, {0.03f, my - 0.022f}, {-0.03f, my - 0.022f}}, ink);
      // The teeth go over the dark mouth and are narrower, 0.085 against 0.1, so ink shows at both
      // corners.
      p.Box(0, my + 0.008f, 0.085f, 0.012f, 0.003f, white);
      break;
    case M::Flat: p.Line(-0.028f, my, 0.028f, my, 0.011f, ink); break;
    case M::Frown: p.Arc(0, my - 0.014f, 0.03f, 0.011f, false, ink); break;
    case M::Open:
      p.Ellipse(0, my, 0.026f, 0.022f, ink);
      p.Ellipse(0, my - 0.01f, 0.016f, 0.008f, Hex("#d45a5a"));
      break;
    case M::Fangs:
      p.Line(-0.035f, my + 0.006f, 0.035f, my + 0.006f, 0.012f, ink);
      for (float s : {-1.f, 1.f}) p.Poly({{s * 0.026f, my}, {s * 0.012f, my}, {s * 0.019f, my - 0.026f}}, white);
      break;
    case M::BuckTeeth:
      p.Arc(0, my + 0.014f, 0.034f, 0.011f, true, ink);
      // Covers the lowest part of the smile, and the grey line then splits it into two teeth.
      p.Box(0, my - 0.026f, 0.032f, 0.022f, 0.003f, white);
      p.Line(0, my - 0.016f, 0, my - 0.036f, 0.004f, Hex("#c8c8c8"));
      break;
    case M::Smirk: p.Line(-0.028f, my - 0.004f, 0.03f, my + 0.01f, 0.011f, ink); break;
    case M::Lips:
      p.Ellipse(0, my, 0.034f, 0.016f, f.lips);
      p.Line(-0.03f, my, 0.03f, my, 0.006f, Mix(f.lips, ink, 0.5f));
      break;
    case M::None: break;
  }
}

Canvas SkinPainter::Finish() {
  // Pictures nobody drew on still need their piece's colours.
  for (int i = 0; i < static_cast<int>(pictures_.size()); ++i) Picture(i);
  // The strips go on last and replace anything drawn in the first kSlots * kStripWidth columns.
  for (int s = 0; s < atlas::kSlots; ++s)
    for (int row = 0; row < atlas::kSize; ++row)
      for (int k = 0; k < atlas::kStripWidth; ++k)
        canvas_.Set(s * atlas::kStripWidth + k, row, strips_[static_cast<size_t>(s)][static_cast<size_t>(row)]);
  return canvas_;
}

}  // namespace rr::gen
