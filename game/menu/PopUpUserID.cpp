/*
 * Stores the typed nickname, refreshes the menu and closes the popup; both answers end in the same
 * closing path.
 */
#include "game/menu/PopUpUserID.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "game/menu/MenuManager.h"
#include "game/profile/Variables.h"

namespace rr {

void PopUpUserID::PopUpUserIDYesButton() {
  // Set before UpdateValues, so the menu refreshes with the new nickname already in place.
  if (userId) Variables::playerNick = userId->text;
  if (MenuManager* menu = MenuManager::Find()) menu->UpdateValues();
  PopUpUserIDNoButton();
}

void PopUpUserID::PopUpUserIDNoButton() {
  if (popUp)
    if (auto* anim = popUp->GetComponentInChildren<Animation>(true)) anim->Play("PopUpHide");
  StartCoroutine(Hide());
}

Routine PopUpUserID::Hide() {
  co_await WaitForSeconds(0.2f);
  gameObject().SetActive(false);
}

}  // namespace rr
