/*
 * Fills one shop card, turns a press into an advert request or a confirmation, and credits the
 * item. A press first records the card's index in the scene's Shop, then goes to GoogleAds for a
 * free item or hands the card to the scene's PopUpShop for a priced one. GiveReward takes the
 * price before crediting, while GiveAdReward credits without one. Both then show the card as
 * collected and refresh the menu's values.
 */
#include "game/menu/ShopButton.h"

#include <spdlog/spdlog.h>

#include "engine/animation/Animation.h"
#include "engine/device/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/GoogleAds.h"
#include "game/menu/MenuLink.h"
#include "game/menu/PopUpShop.h"
#include "game/menu/Shop.h"
#include "game/profile/Variables.h"

namespace rr {

namespace {
// Both overloads accept null, so a card lacking some parts can still be filled. The component
// overload switches the whole object that carries the component.
void ShowItemPart(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
void ShowItemPart(Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
}  // namespace

std::string ShopButton::getIconPath(ItemType type) {
  switch (type) {
    case ItemType::COIN: return "Images/coin";
    case ItemType::STAR: return "Images/star";
    case ItemType::ENERGY_DRINK: return "Images/energy_drink";
    case ItemType::VIDEO: return "Images/video";
    default: return "Images/";
  }
}

void ShopButton::Inicializar(int index_, std::string name, int price_, int quantity_, ItemType itemType_,
                             ItemType priceType_) {
  rewardValue = quantity_;
  priceValue = price_;
  index = index_;
  itemType = itemType_;
  itemNameString = std::move(name);
  priceType = priceType_;
  if (itemName) itemName->text = itemNameString;
  if (quantity) quantity->text = "x" + std::to_string(quantity_);
  if (icon) icon->SetSprite(getIconPath(itemType));
  // The advert case is tested before the zero price, so an advert item with price 0 shows the play
  // icon and not "Gratis!". Each branch sets all three parts, so filling a card again leaves
  // nothing of its former price.
  if (priceType == ItemType::VIDEO) {
    ShowItemPart(playIcon, true);
    ShowItemPart(price, false);
    ShowItemPart(priceIcon, false);
  } else if (priceValue == 0) {
    if (price) price->text = "Gratis!";
    ShowItemPart(price, true);
    ShowItemPart(playIcon, false);
    ShowItemPart(priceIcon, false);
  } else {
    if (price) price->text = std::to_string(priceValue);
    if (priceIcon) priceIcon->SetSprite(getIconPath(priceType));
    ShowItemPart(price, true);
    ShowItemPart(priceIcon, true);
    ShowItemPart(playIcon, false);
  }
}

void ShopButton::ShowCollected(bool collected) {
  // Only the card and its flag change here. The stored mark is not written, so a later
  // UpdateButtonInfo shows whatever the store says.
  ShowItemPart(priceSection, !collected);
  ShowItemPart(adquiredSection, collected);
  adquired = collected;
}

void ShopButton::UpdateButtonInfo() { ShowCollected(Prefs::GetInt(MarkKey(index)) != 0); }

void ShopButton::ClickButton() {
  if (adquired) return;
  if (Shop* shop = MenuLink::ShopOfScene()) shop->indexSelected = index;
  if (IsFree()) {
    // No confirmation: the advert is the price, and its reward (or its absence) gives the item.
    GoogleAds::RequestShopAd();
    return;
  }
  if (auto* a = GetComponent<Animation>()) a->Play("ClickAnimation");
  MenuLink::ClickSpecial();
  PopUpShop* popUp = MenuLink::PopUpShopOfScene();
  if (!popUp) {
    spdlog::error("Shop: the scene has no PopUpShop to confirm '{}'", itemNameString);
    return;
  }
  popUp->gameObject().SetActive(true);
  popUp->ShowPopUpVideo(this);
}

void ShopButton::AddReward() {
  switch (itemType) {
    case ItemType::COIN: Variables::coins += rewardValue; break;
    case ItemType::STAR: Variables::stars += rewardValue; break;
    case ItemType::ENERGY_DRINK: Variables::energyDrinks += rewardValue; break;
    default: break;
  }
}

void ShopButton::GiveReward() {
  if (IsFree()) {
    GoogleAds::RequestShopAd();
    return;
  }
  // The balance is checked before anything is taken: with a price of 100 coins, 80 owned changes
  // nothing and 100 owned leaves 0.
  if ((priceType == ItemType::COIN && Variables::coins < priceValue) ||
      (priceType == ItemType::STAR && Variables::stars < priceValue))
    return;
  if (priceType == ItemType::COIN) Variables::coins -= priceValue;
  else if (priceType == ItemType::STAR) Variables::stars -= priceValue;
  AddReward();
  ShowCollected(true);
  MenuLink::UpdateValues();
}

void ShopButton::GiveAdReward() {
  AddReward();
  ShowCollected(true);
  MenuLink::UpdateValues();
}

}  // namespace rr
