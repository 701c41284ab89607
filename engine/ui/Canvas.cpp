#include "engine/ui/Canvas.h"

#include <algorithm>

namespace rr {

// Blending in log space keeps the scale the same whether the screen grows in one axis or shrinks
// in the other, the usual way to fit one layout to phones of many shapes.
float Canvas::ScaleFactor(float width, float height) const {
  if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float lw = std::log2(width / referenceResolution.x), lh = std::log2(height / referenceResolution.y);
  return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
}

namespace {
std::vector<Canvas*>& List() {
  static std::vector<Canvas*> list;
  return list;
}
}  // namespace

const std::vector<Canvas*>& Canvas::Active() { return List(); }

void Canvas::OnEnable() {
  if (listed_) return;
  List().push_back(this);
  listed_ = true;
}

void Canvas::OnDisable() {
  if (!listed_) return;
  auto& l = List();
  l.erase(std::find(l.begin(), l.end(), this));
  listed_ = false;
}

Canvas::~Canvas() { OnDisable(); }

}  // namespace rr
