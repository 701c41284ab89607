/*
 * Places the children in two passes: the first sums their sizes along the line, the second walks a
 * running offset through them.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rr {

void LayoutGroup::Arrange() {
  std::vector<RectTransform*> items;
  for (Transform* ch : transform().children())
    if (ch->gameObject().activeSelf())
      if (auto* rt = ch->gameObject().GetComponent<RectTransform>()) items.push_back(rt);
  if (items.empty()) return;
  // The empty check above keeps size() - 1 from wrapping around.
  float total = spacing * float(items.size() - 1);
  for (auto* rt : items) total += vertical ? rt->sizeDelta.y : rt->sizeDelta.x;
  // Distance from the line's start to the element's anchor point.
  float offset = centered ? -total * 0.5f : padding;
  for (auto* rt : items) {
    // Centred, two children 40 high with spacing 10 total 90: offsets -45 and 5 put their top
    // edges at y 45 and -5.
    if (vertical) {
      rt->anchorMin = rt->anchorMax = {0.5f, centered ? 0.5f : 1.f};
      rt->pivot = {0.5f, 1};
      rt->anchoredPosition = {0, -offset};
      offset += rt->sizeDelta.y + spacing;
    } else {
      rt->anchorMin = rt->anchorMax = {centered ? 0.5f : 0.f, 0.5f};
      rt->pivot = {0, 0.5f};
      rt->anchoredPosition = {offset, 0};
      offset += rt->sizeDelta.x + spacing;
    }
  }
}

}  // namespace rr
