#pragma once
// Fades and locks a whole UI subtree: its alpha multiplies every graphic below it, and it can
// make the controls below it unclickable or let pointer hits pass through them. Fade clips
// ("PopUp", "PopUpHide") drive its alpha.
#include "engine/core/Component.h"
#include "engine/animation/AlphaTarget.h"

namespace rr {

class CanvasGroup : public Component, public AlphaTarget {
 public:
  float alpha = 1;              // 0..1
  bool interactable = true;     // false: controls below cannot be clicked
  bool blocksRaycasts = true;   // false: graphics below take no pointer hits
  bool ignoreParentGroups = false;

  void SetAnimatedAlpha(float a) override { alpha = a; }

  // Walks the object's ancestors (itself included) through their active, enabled groups.
  static float AlphaOf(const GameObject& g);
  static bool AllowsInteraction(const GameObject& g);
  static bool BlocksRaycasts(const GameObject& g);
};

}  // namespace rr
