#pragma once
// Where a skin texture keeps what. Shared by the character builder, which points every piece's
// texture coordinates into it, and by the build tool that paints one texture per skin and colour.
// Header only: the tool compiles it without the game.
//
// 128 × 128 texels, top row first:
//   x 0..31                 16 colour strips, 2 texels wide, one per PaletteSlot. Down a strip
//                           the colour follows the body's height in its rest pose, so a strip can
//                           carry stripes, belts, cuffs and socks that stay put as the body moves.
//   x 32..79 / 80..127      y 0..47: the face (front of the head) / a mask or hat front
//                           y 48..95: the shirt's front / back (chest and belly pieces)
//                           y 96..127: the trousers' front / back (hip pieces)
// A piece that carries a picture takes it on the triangles that face forward (or back, for
// the torso); its other triangles take their slot's strip like every other piece.

namespace rr {

enum class PaletteSlot : int {
  Skin,     // head, neck
  Hair,
  Top,      // chest and belly
  Sleeve,   // upper arms
  Forearm,  // lower arms: skin for short sleeves
  Hands,    // skin, or gloves
  Bottom,   // hips and thighs
  Legs,     // shins: trousers, socks or skin
  Shoes,
  Accent,   // the outfit's own colours
  Accent2,
  Detail,
  Trim,     // fur, cuffs, bands
  Metal,    // buckles, badges, chains
  Dark,
  Light,
};

// How a piece's texture coordinates are found.
enum class Decal : int {
  None,    // its slot's strip only
  Face,    // the face picture on the front
  Mask,    // the mask picture on the front
  Top,     // the shirt picture, front and back
  Bottom,  // the trousers picture, front and back
};

namespace skinatlas {

inline constexpr int kSize = 128;  // texels per side
inline constexpr int kSlots = 16;
inline constexpr int kStripWidth = 2;
inline constexpr float kBandTop = 2.2f;  // m above the feet at strip row 0; the last row is the ground
inline constexpr float kHeadBone = 1.54f;  // m: the head pictures are laid out around the head bone here

// A picture: its texels, and the rectangle of the body it is projected from. `left` is the
// body coordinate at the picture's first column (x across the body, metres), `top` at its first
// row (height, metres: above the head bone for the head pictures, above the feet for the torso).
struct Region {
  int x, y, w, h;
  float left, right, top, bottom;
};

// Seen from the front the character's +x is on the left of the picture; from the back on the right.
inline constexpr Region kFace{32, 0, 48, 48, 0.16f, -0.16f, 0.31f, -0.01f};
inline constexpr Region kMask{80, 0, 48, 48, 0.2f, -0.2f, 0.45f, -0.05f};
inline constexpr Region kTopFront{32, 48, 48, 48, 0.26f, -0.26f, 1.5f, 1.02f};
inline constexpr Region kTopBack{80, 48, 48, 48, -0.26f, 0.26f, 1.5f, 1.02f};
inline constexpr Region kBottomFront{32, 96, 48, 32, 0.26f, -0.26f, 1.02f, 0.7f};
inline constexpr Region kBottomBack{80, 96, 48, 32, -0.26f, 0.26f, 1.02f, 0.7f};

// Texel coordinates (not yet divided by kSize) of a body point in a picture.
inline float RegionX(const Region& r, float bodyX) { return r.x + (bodyX - r.left) / (r.right - r.left) * r.w; }
inline float RegionY(const Region& r, float height) { return r.y + (height - r.top) / (r.bottom - r.top) * r.h; }
// The strip column's centre and the row of a height.
inline float StripX(PaletteSlot s) { return static_cast<float>(static_cast<int>(s) * kStripWidth) + kStripWidth * 0.5f; }
inline float StripY(float height) {
  const float row = (kBandTop - height) / kBandTop * kSize;
  return row < 0.5f ? 0.5f : row > kSize - 0.5f ? kSize - 0.5f : row;
}

}  // namespace skinatlas
}  // namespace rr
