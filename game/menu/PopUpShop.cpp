/*
 * Drives the shop's confirmation popup from opening to closing. ShowPopUpVideo and ShowPopUp
 * choose the kind, decide whether confirming is possible and pass their texts to Open, which fills
 * and shows the panel. ClickButton then forwards an accepted offer to the scene's Shop, and
 * HidePopUp plays the closing clip. The kind and buttonEnabled carry the choice from opening to
 * click.
 */
#include "game/menu/PopUpShop.h"

#include "engine/animation/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuLink.h"
#include "game/menu/Shop.h"
#include "game/menu/ShopButton.h"
#include "game/profile/Variables.h"

namespace rr {

void PopUpShop::SetBlocking(bool on) {
  if (auto* blocker = GetComponent<Image>()) blocker->SetEnabled(on);
}

void PopUpShop::Open(const std::string& titleText, const std::string& messageText, const std::string& buttonText,
                     const std::string& iconPath) {
  if (title) title->text = titleText;
  SetBlocking(true);
  if (message) {
    message->text = messageText;
    message->gameObject().SetActive(true);
  }
  if (button) {
    if (auto* label = button->GetComponentInChildren<Text>(true)) label->text = buttonText;
    // The confirm control looks as usable as it is.
    if (auto* b = button->GetComponent<Button>()) b->interactable = buttonEnabled;
  }
  if (popUp) popUp->SetActive(true);
  if (animation) animation->Play("PopUpShow");
  if (buttonIcon) buttonIcon->SetSprite(iconPath);
}

void PopUpShop::ShowPopUpVideo(ShopButton* item) {
  if (!item) return;
  buttonEnabled = true;
  std::string text, iconPath;
  bool currency = item->priceType == ItemType::COIN || item->priceType == ItemType::STAR;
  // A coin or star price above zero is a purchase; anything else, a zero price included, is
  // offered for a video.
  if (currency && item->priceValue > 0) {
    popUpType = PopUpType::SHOP;
    text = std::to_string(item->priceValue);
    iconPath = ShopButton::getIconPath(item->priceType);
    int wallet = item->priceType == ItemType::COIN ? Variables::coins : Variables::stars;
    // With 250 coins and a price of 300 the popup still opens, but its control is disabled. This
    // must be settled before Open, which copies the flag to the button.
    if (wallet < item->priceValue) buttonEnabled = false;
    Open(item->itemNameString, "\u00bfDo you wish to buy this?", text, iconPath);
  } else {
    popUpType = PopUpType::VIDEO;
    Open(item->itemNameString, "\u00bfDeseas ver un video de 30 segundos?", "Ver ", "Images/video");
  }
  if (popUpIcon) popUpIcon->SetSprite(ShopButton::getIconPath(item->itemType));
}

void PopUpShop::ShowPopUp(std::string titleText, std::string messageText, std::string buttonText, PopUpType type) {
  popUpType = type;
  buttonEnabled = true;
  bool coin = type == PopUpType::SHOP || type == PopUpType::BUY_ITEM;
  Open(titleText, messageText, buttonText, coin ? "Images/coin" : "");
}

void PopUpShop::ClickButton() {
  if (!buttonEnabled) return;
  // Other kinds only close the popup.
  if (popUpType == PopUpType::VIDEO || popUpType == PopUpType::SHOP)
    if (Shop* shop = MenuLink::ShopOfScene()) shop->Purchase();
  HidePopUp();
}

void PopUpShop::HidePopUp() {
  if (animation) animation->Play("PopUpHide");
  SetBlocking(false);
  // The panel stays active for 0.2 s so the hide clip can be seen, while the screen behind is
  // released at once.
  StartCoroutine(HideAfter(0.2f));
}

Routine PopUpShop::HideAfter(float seconds) {
  co_await WaitForSeconds(seconds);
  if (popUp) popUp->SetActive(false);
}

}  // namespace rr
