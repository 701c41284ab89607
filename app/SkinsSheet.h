#pragma once
// The skins' contact sheet: every skin in a grid with its name, seen from the front, from the
// back and from the side in mid-stride, rendered offscreen into one PNG. What the skins'
// makers look at after every change (`ruckus --skins-sheet FILE`).
#include <string>

namespace rr {

class SkinsSheet {
 public:
  // 0 when the picture was written; a message on stderr otherwise.
  static int Render(const std::string& file);
};

}  // namespace rr
