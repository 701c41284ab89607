#pragma once
// Paints one skin texture in the layout of game/profile/SkinAtlas.h: the colour strips that the
// pieces read by body height, then the pictures (face, mask, shirt, trousers). Pictures are drawn
// in body measures (metres, the same numbers the pieces use) and clipped to their region; each
// starts from the strip colours of its piece, so a picture's edge meets the piece's sides.
//
// Paint the strips first: a picture takes its background from them when it is first drawn on.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/profile/SkinAtlas.h"
#include "tools/Canvas.h"

namespace rr::gen {

Rgba Hex(const char* rgb, float alpha = 1);
Rgba Mix(Rgba a, Rgba b, float t);

class SkinPicture {
 public:
  SkinPicture(Canvas& canvas, const skinatlas::Region& region);
  // Measures: x across the body, y up (above the head bone for the head pictures, above the
  // feet for the torso ones), in metres.
  void Circle(float x, float y, float r, Rgba c);
  void Ellipse(float x, float y, float rx, float ry, Rgba c);
  void Box(float x, float y, float w, float h, float round, Rgba c);  // centre, full size
  void Line(float x0, float y0, float x1, float y1, float width, Rgba c);
  void Poly(const std::vector<std::pair<float, float>>& pts, Rgba c);
  void Star(float x, float y, float r, Rgba c, int points = 5);
  void Ring(float x, float y, float r, float width, Rgba c);
  // Half a ring: the lower half (a smile) or the upper one (a frown, a brow).
  void Arc(float x, float y, float r, float width, bool lower, Rgba c);
  // Digits in seven strokes, centred on (x, y).
  void Number(const std::string& digits, float x, float y, float height, Rgba c);
  // The whole picture.
  void Flood(Rgba c);
  // Every point of the picture whose height (y) is between top and bottom.
  void Band(float top, float bottom, Rgba c);

 private:
  float Px(float x) const;
  float Py(float y) const;
  float Scale() const;
  void Paint(const Canvas::Shape& s, Rgba c);
  Canvas& canvas_;
  skinatlas::Region r_;
};

struct FaceStyle {
  enum class Eyes { Dot, Round, Lashes, Sleepy, Happy, Angry, Shades, Glasses, BigGlasses, RoundShades, Glow };
  enum class Mouth { Smile, Grin, Flat, Frown, Open, Fangs, BuckTeeth, Smirk, Lips, None };
  Eyes eyes = Eyes::Dot;
  Mouth mouth = Mouth::Smile;
  Rgba iris = Hex("#2b2b3a");
  Rgba lens = Hex("#2b2b3a");    // glasses and shades
  Rgba frame = Hex("#2b2b3a");
  Rgba lips = Hex("#b5524a");
  float browTilt = 0;            // degrees; positive frowns
  bool brows = true;
  bool thickBrows = false;
  bool blush = false;
  bool freckles = false;
  bool stubble = false;
  float hairline = 0.215f;       // where the fringe starts (m above the head bone); 1 for none
};

class SkinPainter {
 public:
  explicit SkinPainter(Rgba skinTone);

  Rgba skin;  // this texture's skin tone
  Rgba hair = Hex("#5a3a22");

  // The colour strips.
  void Fill(PaletteSlot s, Rgba c);
  // Between two heights of the body (top above bottom, metres above the feet).
  void Band(PaletteSlot s, float top, float bottom, Rgba c);
  // `c` on the upper half of every `period` from top down to bottom.
  void Stripes(PaletteSlot s, float top, float bottom, float period, Rgba c);
  Rgba StripAt(PaletteSlot s, float height) const;

  // The pictures (made, on first use, from the strip colours of the pieces they go on).
  SkinPicture& FacePicture();
  SkinPicture& MaskPicture();  // on an Accent-coloured mask or hat
  SkinPicture& ShirtFront();
  SkinPicture& ShirtBack();
  SkinPicture& TrousersFront();
  SkinPicture& TrousersBack();
  // Eyes, brows, mouth and the rest of a face.
  void Face(const FaceStyle& f);

  // The finished texture.
  Canvas Finish();

 private:
  SkinPicture& Picture(int which);
  void Background(const skinatlas::Region& r, PaletteSlot s, bool head);
  Canvas canvas_;
  std::array<std::array<Rgba, skinatlas::kSize>, skinatlas::kSlots> strips_{};
  std::array<std::unique_ptr<SkinPicture>, 6> pictures_;
};

}  // namespace rr::gen
