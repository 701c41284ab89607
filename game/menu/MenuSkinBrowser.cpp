// The menu's skin browser: the camera glides to the browser's station, the character's circle and
// label step aside, and the browser's controls replace the main menu's. The arrows step through
// the catalogue on the character; the skin it wears is named, priced (or locked by level) and,
// by whether the profile owns it and has it selected, offers exactly one of buy, select or
// "selected". Buying pays coins or stars (free skins cost nothing) but does not select; the speed
// upgrade works on owned skins only. The browsing position survives closing and reopening the
// browser, while the character goes back to the selected skin.
#include "engine/analytics/Analytics.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/SkinName.h"
#include "game/menu/CameraMovement.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuPlayer.h"
#include "game/profile/SkinCatalogue.h"
#include "game/profile/SkinSelector.h"
#include "game/profile/UpgradeStat.h"
#include "game/profile/Variables.h"
#include "game/sound/AudioManager.h"

namespace rr {

namespace {
constexpr const char* kLockedStyle = "ButtonLocked";

void ShowOnly(GameObject* shown, std::initializer_list<GameObject*> hidden) {
  for (GameObject* g : hidden)
    if (g) g->SetActive(false);
  if (shown) shown->SetActive(true);
}
}  // namespace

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

void MenuManager::RightButton() {
  PlayClip(nextSkinButton, "ClickButton");
  if (AudioManager* a = Audio()) a->ClickSimple();
  if (skinSelector) skinSelector->NextSkin();
  ShowSkinInfo();
}

void MenuManager::LeftButton() {
  PlayClip(previousSkinButton, "ClickButton");
  if (AudioManager* a = Audio()) a->ClickSimple();
  if (skinSelector) skinSelector->PreviousSkin();
  ShowSkinInfo();
}

// While browsing, the character wears the entry at the browsing position. After the browser has
// been closed and opened again it wears the selected skin while the position stays where
// browsing ended: the price and lock must still be the worn skin's own, or its buy control would
// ask (and pay) another skin's price for it.
const Skin* MenuManager::PricedEntry() const {
  if (!skinSelector || skinSelector->skinsList.empty()) return nullptr;
  const auto& list = skinSelector->skinsList;
  const int worn = SkinCatalogue::IndexOf(list, skinSelector->skin);
  if (worn >= 0) return &list[static_cast<size_t>(worn)];
  const int at = skinSelector->indexActual;
  return at >= 0 && at < static_cast<int>(list.size()) ? &list[static_cast<size_t>(at)] : nullptr;
}

// The buy control is locked by switching its button off; the upgrade control is made unclickable.
void MenuManager::SetBrowserButton(GameObject* g, bool on, bool wholeComponent) {
  auto* b = g ? g->GetComponent<Button>() : nullptr;
  if (!b) return;
  if (wholeComponent) b->SetEnabled(on);
  else b->interactable = on;
}

void MenuManager::ShowSkinInfo() {
  if (!skinSelector) return;
  const std::string name = ToString(skinSelector->skin);
  if (skinName) skinName->text = name;
  if (const Skin* entry = PricedEntry()) {
    auto icon = [this](const char* sprite) {
      if (!skinPriceIcon) return;
      skinPriceIcon->SetSprite(sprite);
      skinPriceIcon->gameObject().SetActive(true);
    };
    const bool locked = Variables::level < entry->levelUnlock;
    // Above the player's level the buy control ignores presses: that is the whole lock. With its
    // button off it would still look pressable, so it wears the locked style meanwhile.
    SetBrowserButton(buySkinButton, !locked, true);
    if (auto* look = buySkinButton ? buySkinButton->GetComponent<Image>() : nullptr) {
      if (buyStyle_.empty()) buyStyle_ = look->style();
      if (!buyStyle_.empty()) look->SetStyle(locked ? kLockedStyle : buyStyle_);
    }
    if (locked) {
      if (skinPrice) skinPrice->text = "Lvl. " + std::to_string(entry->levelUnlock);
      icon("Images/lock");
    } else if (entry->priceType == PriceType::Free) {
      if (skinPrice) skinPrice->text = "Free";
      icon("Images/gift");
    } else {
      if (skinPrice) skinPrice->text = std::to_string(entry->price);
      icon(entry->priceType == PriceType::Stars ? "Images/star" : "Images/coin");
    }
  }
  if (stat) stat->currentSpeed = Variables::SkinSpeed(name);
  const bool owned = Variables::SkinUnlocked(name);
  if (owned && Variables::skinSelected != skinSelector->skin) ShowSelectSkinButton();
  else if (owned) ShowSelectedSkinButton();
  else ShowBuySkinButton();
  SetBrowserButton(upgradeSpeedButton, owned, false);
}

void MenuManager::ShowBuySkinButton() { ShowOnly(buySkinButton, {selectSkinButton, selectedSkinButton}); }
void MenuManager::ShowSelectSkinButton() { ShowOnly(selectSkinButton, {buySkinButton, selectedSkinButton}); }
void MenuManager::ShowSelectedSkinButton() { ShowOnly(selectedSkinButton, {buySkinButton, selectSkinButton}); }

void MenuManager::BuySkinButton() {
  if (!skinSelector) return;
  const std::string name = ToString(skinSelector->skin);
  if (const Skin* entry = PricedEntry()) {
    int* wallet = nullptr;  // what pays: coins, stars, or nothing for a free skin
    bool buy = false;
    if (entry->priceType == PriceType::Coins && Variables::coins >= entry->price) {
      wallet = &Variables::coins;
      buy = true;
    } else if (entry->priceType == PriceType::Stars && Variables::stars >= entry->price) {
      wallet = &Variables::stars;
      buy = true;
    } else if (entry->priceType == PriceType::Free) {
      buy = true;
    }
    if (buy) {
      PlayClip(buySkinButton, "ClickButton");
      if (AudioManager* a = Audio()) a->PurchaseWithGold();
      Variables::UnlockSkin(name);
      if (wallet) *wallet -= entry->price;
      Variables::Save();
      ShowSelectSkinButton();
      if (menuPlayer) menuPlayer->RandomBuyAnimation();
      SetBrowserButton(upgradeSpeedButton, true, false);
    }
  }
  Analytics::LogEvent("purchase_skin", {{"skin_name", name}});
  UpdateValues();
}

void MenuManager::SelectSkinButton() {
  if (!skinSelector) return;
  Variables::skinSelected = skinSelector->skin;
  Variables::Save();
  if (selectSkinButton) selectSkinButton->SetActive(false);
  if (selectedSkinButton) selectedSkinButton->SetActive(true);
  if (AudioManager* a = Audio()) a->ClickSpecial();
  if (menuPlayer) menuPlayer->RandomSelectAnimation();
}

void MenuManager::IncreaseSpeeedButton() {
  if (stat) stat->IncreaseSpeedButton();
  if (AudioManager* a = Audio()) a->ClickSimple();
}

}  // namespace rr
