#pragma once
// The skins' contact sheet: every skin in a grid with its name, seen from the front, from the
// back and from the side in mid-stride, rendered offscreen into one PNG. What the skins'
// makers look at after every change (`ruckus --skins-sheet FILE`).
#include <string>

namespace rr {

class SkinsSheet {
 public:
  static constexpr int kColumns = 9;
  static constexpr float kCellWidth = 3.0f, kCellHeight = 2.75f;  // m
  static constexpr float kPixelsPerMetre = 100;

  // 0 when the picture was written; a message on stderr otherwise. The game's types must be
  // registered (RegisterGameTypes). Skin i sits in column
  // i % kColumns, row i / kColumns, in cells of kCellWidth × kCellHeight metres.
  static int Render(const std::string& file);
};

}  // namespace rr
