#pragma once
// A label that hangs over a 3D object (a racer's name): drawn at the projection of the object's
// position plus an offset, under the screen UI, hidden when the point is behind the camera.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace rr {

class WorldLabel : public Component {
 public:
  std::string text;
  Vector3 offset{0, 2.2f, 0};  // m above the object's origin
  int fontSize = 22;           // px at the canvas reference height
  Color color{1, 1, 1, 1};
  bool outline = true;
  Color outlineColor{0, 0, 0, 0.85f};
  float maxDistance = 60;      // m; farther labels are not drawn

  void SetText(const std::string& t) { text = t; }
  // Screen pixels (lower left origin) of the label's anchor, or false when not visible.
  bool ScreenPoint(float width, float height, Vector2& out) const;
};

}  // namespace rr
