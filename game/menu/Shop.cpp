#include "game/menu/Shop.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"

namespace rr {

void Shop::ShowPopUp() {
  if (!popUp) return;
  if (auto* a = popUp->GetComponent<Animation>()) a->Play("PopUpShow");
  popUp->SetActive(true);
}

void Shop::HidePopUp() {
  if (popUp)
    if (auto* a = popUp->GetComponent<Animation>()) a->Play("PopUpHide");
  Invoke("HideShopPopUp", 0.3f);
}

void Shop::HideShopPopUp() {
  if (popUp) popUp->SetActive(false);
}

}  // namespace rr
