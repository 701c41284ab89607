#pragma once
// A label that hangs over a 3D object (a racer's name): drawn at the projection of the object's
// position plus an offset, under the screen UI, hidden when the point is behind the camera.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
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
  // From here on out to maxDistance the label shrinks to half its size and fades out, so that a
  // crowd far ahead reads as a few small names instead of a pile of overlapping ones.
  float fadeDistance = 18;     // m
  // When set, the label hangs over this object instead of its own (a rag-doll's hips, which fly
  // away from where the racer's body stays).
  Ref<GameObject> anchor;

  // How much of the label shows at `distance` m from the camera: 1 near, 0 at maxDistance.
  float Visibility(float distance) const;

  void SetText(const std::string& t) { text = t; }
  // Screen pixels (lower left origin) of the label's anchor, or false when not visible.
  bool ScreenPoint(float width, float height, Vector2& out) const;
  // The same, with the label's distance from the camera (m).
  bool ScreenPoint(float width, float height, Vector2& out, float& distance) const;
};

}  // namespace rr
