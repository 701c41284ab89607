#pragma once
// Immediate-mode text for development (frame times, state dumps): calls made during a frame are
// drawn on top of everything at that frame's end and then forgotten.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace rr {

class DebugOverlay {
 public:
  struct Entry {
    // Screen pixels from the top left corner, as immediate-mode layouts are written.
    float x, y, width, height;
    std::string text;
    int fontSize;
    Color color;
    TextAnchor alignment;
  };

  // A line under the previous ones at the top left.
  static void Text(const std::string& text, const Color& color = {1, 1, 1, 1});
  static void Label(float x, float y, float width, float height, const std::string& text, int fontSize,
                    const Color& color, TextAnchor alignment = TextAnchor::UpperLeft);
  // The screen the overlay is drawn on (px).
  static int screenWidth();
  static int screenHeight();

  // For the UI system.
  static const std::vector<Entry>& labels();
  static void Clear();
  static void SetScreenSize(int width, int height);
};

}  // namespace rr
