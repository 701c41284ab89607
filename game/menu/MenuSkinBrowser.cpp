// The menu's skin browser: the camera glides to the browser's station, the character's circle and
// label step aside, and the browser's controls replace the main menu's. Browsing, buying,
// selecting and upgrading build on these.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/SkinName.h"
#include "game/menu/CameraMovement.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuPlayer.h"
#include "game/profile/SkinSelector.h"
#include "game/profile/Variables.h"
#include "game/sound/AudioManager.h"

namespace rr {

void MenuManager::OpenShopButon() {
  if (mainMenuButtons) mainMenuButtons->SetActive(false);
  if (shopButtons) shopButtons->SetActive(true);
  ShowSkinInfo();
  if (AudioManager* a = Audio()) a->ClickSpecial();
  if (auto* camera = GetComponent<CameraMovement>()) camera->CameraToShop();
  if (menuPlayer) menuPlayer->Shop();
}

void MenuManager::BackToMenuButton() {
  if (mainMenuButtons) mainMenuButtons->SetActive(true);
  if (shopButtons) shopButtons->SetActive(false);
  if (skinSelector) skinSelector->ShowSkin(Variables::skinSelected, SkinColor::White);
  if (AudioManager* a = Audio()) a->ClickSpecial();
  if (auto* camera = GetComponent<CameraMovement>()) camera->CameraToMain();
  if (menuPlayer) menuPlayer->Main();
}

void MenuManager::ShowSkinInfo() {
  if (skinName && skinSelector) skinName->text = ToString(skinSelector->skin);
}

}  // namespace rr
