#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace rr {

namespace {
// Calls fn on each enabled group from g up to the root, stopping after one that ignores its
// parents; fn returns false to stop early.
template <class Fn>
void ForGroups(const GameObject& g, Fn fn) {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    for (CanvasGroup* cg : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!cg->enabled()) continue;
      if (!fn(*cg)) return;
      if (cg->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject& g) {
  float a = 1;
  ForGroups(g, [&](CanvasGroup& cg) {
    a *= Mathf::Clamp01(cg.alpha);
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& g) {
  bool ok = true;
  ForGroups(g, [&](CanvasGroup& cg) { return ok = cg.interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& g) {
  bool ok = true;
  ForGroups(g, [&](CanvasGroup& cg) { return ok = cg.blocksRaycasts; });
  return ok;
}

}  // namespace rr
