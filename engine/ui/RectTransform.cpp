/*
 * Computes an element's screen rectangle from its parent's, and the pixels per unit its children
 * use.
 */
#include "engine/ui/RectTransform.h"

namespace rr {

UiRect RectTransform::Place(const UiRect& parent, float k, float* childK) const {
  const Transform& t = transform();
  Vector2 scale(t.localScale().x, t.localScale().y);
  Vector2 pmin = parent.min(), psize(parent.width, parent.height);
  Vector2 boxMin = pmin + anchorMin * psize;
  Vector2 boxSize = (anchorMax - anchorMin) * psize;
  Vector2 offset = anchoredPosition + Vector2(t.localPosition().x, t.localPosition().y);
  // For a parent at x = 0 and 1280 wide, anchors and pivot 0.5, offset 10 and k = 2, the pivot
  // lands at 640 + 0 + 20 = 660.
  Vector2 pivotPoint = boxMin + boxSize * pivot + offset * k;
  Vector2 size = (boxSize + sizeDelta * k) * scale;
  Vector2 min = pivotPoint - size * pivot;
  if (childK) *childK = k * scale.x;  // uniform scale assumed for children's units
  return {min.x, min.y, size.x, size.y};
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

}  // namespace rr
