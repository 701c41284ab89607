/*
 * Matches both images to the button on every frame; a missing or disabled button counts as not
 * clickable.
 */
#include "game/menu/GiftButton_UI.h"

#include "engine/ui/Button.h"

namespace rr {

void GiftButton_UI::Update() {
  auto* b = GetComponent<Button>();
  bool clickable = b && b->enabled() && b->interactable;
  if (background) background->SetActive(clickable);
  if (adImage) adImage->SetActive(clickable);
}

}  // namespace rr
