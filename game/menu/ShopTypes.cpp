/*
 * Describes the components of the shop, the timed gift and the menu's adverts to the engine's
 * Registry. Each type gets a string name, and its listed fields and methods are tied by name to
 * C++ members. The strings are separate from the members, so renaming a member in C++ leaves its
 * registered name as it was.
 */
#include "game/menu/ShopTypes.h"

#include "engine/animation/Animation.h"
#include "engine/core/Registry.h"
#include "engine/rewards/TimedRewards.h"
#include "engine/rewards/TimedRewardsPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/GiftButton_UI.h"
#include "game/menu/GoogleAds.h"
#include "game/menu/PopUp.h"
#include "game/menu/PopUpShop.h"
#include "game/menu/Shop.h"
#include "game/menu/Shop1Row.h"
#include "game/menu/Shop2Row.h"
#include "game/menu/ShopButton.h"
#include "game/menu/TimedGift.h"

namespace rr {

// The member pointers are checked by the compiler but the strings are not. A misspelt name still
// builds, so change a string together with whatever refers to it.
void RegisterShopTypes() {
  // The two row templates appear twice on purpose: once as plain string fields and once as assets
  // of the kind "template". Both entries must carry the same field name. The timer notices
  // OnInitialize and OnCanClaim are left out, so they cannot be reached by name through this
  // table.
  Registry::Register<Shop>("Shop")
      .Field("shopGratisLayout", &Shop::shopGratisLayout)
      .Field("shopGoldLayout", &Shop::shopGoldLayout)
      .Field("shopRubyLayout", &Shop::shopRubyLayout)
      .Field("itemList", &Shop::itemList)
      .Field("indexSelected", &Shop::indexSelected)
      .Field("time", &Shop::time)
      .Field("popUp", &Shop::popUp)
      .Field("row1Template", &Shop::row1Template)
      .Field("row2Template", &Shop::row2Template)
      .Asset("row1Template", "template")
      .Asset("row2Template", "template")
      .Field("timedRewards", &Shop::timedRewards)
      .Method("ShowPopUp", &Shop::ShowPopUp)
      .Method("HidePopUp", &Shop::HidePopUp)
      .Method("HideShopPopUp", &Shop::HideShopPopUp)
      .Method("Purchase", &Shop::Purchase)
      .Method("GiveAdReward", &Shop::GiveAdReward)
      .Method("ResetShop", &Shop::ResetShop)
      .Method("UpdateButtons", &Shop::UpdateButtons)
      .Method("SelectItem", &Shop::SelectItem)
      .Method("HideShop", &Shop::HideShop)
      .Method("CloseShopButton", &Shop::CloseShopButton)
      .Method("CloseShopAnimation", &Shop::CloseShopAnimation);

  // The fields include both the card's parts and the values that Inicializar fills in. Inicializar
  // itself is not listed, so it is called from C++ with its arguments. A registered "adquired"
  // value lasts only until UpdateButtonInfo replaces it from the stored mark.
  Registry::Register<ShopButton>("ShopButton")
      .Field("itemName", &ShopButton::itemName)
      .Field("itemNameString", &ShopButton::itemNameString)
      .Field("itemType", &ShopButton::itemType)
      .Field("icon", &ShopButton::icon)
      .Field("quantity", &ShopButton::quantity)
      .Field("price", &ShopButton::price)
      .Field("priceIcon", &ShopButton::priceIcon)
      .Field("playIcon", &ShopButton::playIcon)
      .Field("priceType", &ShopButton::priceType)
      .Field("priceSection", &ShopButton::priceSection)
      .Field("adquiredSection", &ShopButton::adquiredSection)
      .Field("adquired", &ShopButton::adquired)
      .Field("rewardValue", &ShopButton::rewardValue)
      .Field("priceValue", &ShopButton::priceValue)
      .Field("index", &ShopButton::index)
      .Method("ClickButton", &ShopButton::ClickButton)
      .Method("UpdateButtonInfo", &ShopButton::UpdateButtonInfo)
      .Method("GiveReward", &ShopButton::GiveReward)
      .Method("GiveAdReward", &ShopButton::GiveAdReward);

  // A row has no methods to register; it only exposes its card, so code that creates the row can
  // reach the ShopButton inside.
  Registry::Register<Shop1Row>("Shop1Row").Field("button", &Shop1Row::button);
  Registry::Register<Shop2Row>("Shop2Row").Field("button1", &Shop2Row::button1).Field("button2", &Shop2Row::button2);

  // ShopButton::ClickButton opens this popup through ShowPopUpVideo, a direct C++ call that needs
  // no entry here.
  Registry::Register<PopUpShop>("PopUpShop")
      .Field("popUp", &PopUpShop::popUp)
      .Field("title", &PopUpShop::title)
      .Field("message", &PopUpShop::message)
      .Field("button", &PopUpShop::button)
      .Field("buttonIcon", &PopUpShop::buttonIcon)
      .Field("popUpIcon", &PopUpShop::popUpIcon)
      .Field("popUpType", &PopUpShop::popUpType)
      .Field("buttonEnabled", &PopUpShop::buttonEnabled)
      .Field("animation", &PopUpShop::animation)
      .Method("ShowPopUp", &PopUpShop::ShowPopUp)
      .Method("ClickButton", &PopUpShop::ClickButton)
      .Method("HidePopUp", &PopUpShop::HidePopUp);

  Registry::Register<GiftButton_UI>("GiftButton_UI")
      .Field("background", &GiftButton_UI::background)
      .Field("adImage", &GiftButton_UI::adImage);
  Registry::Register<PopUp>("PopUp").Field("message", &PopUp::message);

  // TimedGift::ClaimButton calls WatchTimedReward directly, so that path does not depend on the
  // name registered here.
  Registry::Register<GoogleAds>("GoogleAds")
      .Field("logUI", &GoogleAds::logUI)
      .Field("isTest", &GoogleAds::isTest)
      .Method("WatchShopAd", &GoogleAds::WatchShopAd)
      .Method("WatchTimedReward", &GoogleAds::WatchTimedReward)
      .Method("WatchInterstialAd", &GoogleAds::WatchInterstialAd)
      .Method("CheckRewardedAd", &GoogleAds::CheckRewardedAd)
      .Method("CheckInterstialdAd", &GoogleAds::CheckInterstialdAd)
      .Method("TimedReward", &GoogleAds::TimedReward);

  // The field selectedIndex is not listed, so it starts at -1, meaning that no claim is pending.
  // HideContainer must stay listed under this name, because CloseButton schedules it by that
  // string.
  Registry::Register<TimedGift>("TimedGift")
      .Order(70)  // after its panel has set itself up
      .Field("panel", &TimedGift::panel)
      .Field("content", &TimedGift::content)
      .Field("container", &TimedGift::container)
      .Field("menuButtons", &TimedGift::menuButtons)
      .Method("ClaimButton", &TimedGift::ClaimButton)
      .Method("AfterAd", &TimedGift::AfterAd)
      .Method("CloseButton", &TimedGift::CloseButton)
      .Method("HideContainer", &TimedGift::HideContainer);
}

}  // namespace rr
