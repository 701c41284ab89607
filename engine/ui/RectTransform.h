#pragma once
// Where a UI element sits inside its parent's rectangle. Units are canvas units (pixels of the
// canvas's reference resolution); y points up and (0, 0) is the parent's lower left corner.
//   anchor box = parent rect between anchorMin and anchorMax (fractions of the parent)
//   size       = anchor box size + sizeDelta
//   pivot point = anchor box min + anchor box size × pivot + anchoredPosition
// The transform's local scale scales the element (and its children) about the pivot, and its
// local position adds to anchoredPosition, so clips that move or pop UI work on the transform.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

// A rectangle in screen pixels, origin at the lower left of the screen.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool operator==(const UiRect&) const = default;
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};  // canvas units
  Vector2 sizeDelta{100, 100};     // canvas units

  // Pure layout: the element's screen rect inside `parent` (screen px) when one canvas unit is
  // `unitsToPixels` screen px; also returns the pixels per unit its children see.
  UiRect Place(const UiRect& parent, float unitsToPixels, float* childUnitsToPixels = nullptr) const;
  // A stretch-to-fill element (both anchors spanning the parent, no extra size).
  void Stretch();

  // The screen rect of the last layout the UI ran.
  const UiRect& rect() const { return rect_; }
  void SetComputedRect(const UiRect& r) { rect_ = r; }

 private:
  UiRect rect_;
};

}  // namespace rr
