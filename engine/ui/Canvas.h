#pragma once
// The root of a UI tree. A screen canvas covers the window and scales its reference resolution
// to the window's size; a world canvas floats at its object's 3D position (a name over a racer),
// sized by its RectTransform.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

class Canvas : public Component {
 public:
  Vector2 referenceResolution{1280, 720};  // canvas units that span the window
  bool scaleWithScreenSize = true;         // false: one canvas unit is one screen pixel
  float matchWidthOrHeight = 0.5f;         // 0: scale by width, 1: by height, between: blend
  int sortingOrder = 0;                    // higher draws later (on top)
  bool worldSpace = false;                 // placed at the projected object position
  Vector3 worldOffset{0, 0, 0};            // m added to the object's position (world canvas)

  // Screen pixels per canvas unit on a width × height screen.
  float ScaleFactor(float width, float height) const;

  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;
  // Every active and enabled canvas of every world, in the order they became active.
  static const std::vector<Canvas*>& Active();

 private:
  bool listed_ = false;
};

}  // namespace rr
