#pragma once
// The item shop's panel as the menu opens and closes it: it pops in and hides with its clips.
// The items, their prices and the reset timer fill this panel.
#include "engine/core/Component.h"

namespace rr {

class Shop : public Component {
 public:
  GameObject* popUp = nullptr;  // the shop's panel; carries "PopUpShow" and "PopUpHide"

  void ShowPopUp();
  void HidePopUp();
  void HideShopPopUp();
};

}  // namespace rr
