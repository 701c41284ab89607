/*
 * Builds the shop's items, runs their purchases and puts them back on sale when the reset timer
 * allows a claim. Start fills itemList from the table below, and indexSelected picks the item that
 * Purchase or GiveAdReward hands out. Both save the profile and then mark the item as collected in
 * Prefs; ResetShop clears those marks. The timer's events are listened to only while the shop is
 * enabled, and the countdown coroutine follows the same span.
 */
#include "game/menu/Shop.h"

#include <spdlog/spdlog.h>

#include "engine/animation/Animation.h"
#include "engine/core/World.h"
#include "engine/device/Prefs.h"
#include "engine/rewards/TimedRewards.h"
#include "engine/ui/Text.h"
#include "game/menu/Shop1Row.h"
#include "game/menu/Shop2Row.h"
#include "game/menu/ShopButton.h"
#include "game/profile/Variables.h"

namespace rr {

namespace {
void PlayShopClip(GameObject* g, const char* clip) {
  if (g)
    if (auto* a = g->GetComponent<Animation>()) a->Play(clip);
}

// The seven items in index order: where they go, what they are, give and cost.
struct ShopItemSpec {
  int layout;  // 0 free, 1 coins, 2 stars
  const char* name;
  int price, quantity;
  ItemType gives, costs;
};
// Position decides the slot: entries 0 to 2 fill the free rows, 3 and 4 the gold row, 5 and 6 the
// ruby row. The position is also the index given to the item and used for its Prefs mark.
constexpr ShopItemSpec kShopItems[Shop::kItemCount] = {
    {0, "Coins", 0, 100, ItemType::COIN, ItemType::VIDEO},
    {0, "Star", 0, 2, ItemType::STAR, ItemType::VIDEO},
    {0, "Energy Drink", 0, 1, ItemType::ENERGY_DRINK, ItemType::VIDEO},
    {1, "Energy Drink", 300, 1, ItemType::ENERGY_DRINK, ItemType::COIN},
    {1, "Star", 1000, 10, ItemType::STAR, ItemType::COIN},
    {2, "Coins", 10, 1000, ItemType::COIN, ItemType::STAR},
    {2, "Energy Drink", 3, 1, ItemType::ENERGY_DRINK, ItemType::STAR},
};
}  // namespace

void Shop::Awake() {
  if (!timedRewards) timedRewards = GetComponent<TimedRewards>();
}

void Shop::OnEnable() {
  if (!timedRewards) return;
  initListener_ = timedRewards->onInitialize.Add([this](bool e, const std::string& m) { OnInitialize(e, m); });
  claimListener_ = timedRewards->onCanClaim.Add([this] { OnCanClaim(); });
  // Enabled again after the timer started: the countdown line carries on.
  if (timedRewards->initialized()) OnInitialize(false, "");
}

void Shop::OnDisable() {
  if (countdown_) StopCoroutine(countdown_);
  // Back to zero because OnInitialize starts a countdown only when none is held; otherwise the
  // line would stay still after the shop is enabled again.
  countdown_ = 0;
  // The timer may be destroyed before the shop, and then there is nothing left to unsubscribe
  // from.
  if (!timedRewards || timedRewards->destroyed()) return;
  timedRewards->onInitialize.Remove(initListener_);
  timedRewards->onCanClaim.Remove(claimListener_);
}

void Shop::Start() {
  if (popUp) popUp->SetActive(true);
  BuildItems();
  if (popUp) popUp->SetActive(false);
}

// Gathers the buttons of three single rows and two double rows, 3 + 2 × 2 = 7 slots, and then
// gives each its table entry. A missing layout stops the build before any row is created.
void Shop::BuildItems() {
  GameObject* layouts[3] = {shopGratisLayout, shopGoldLayout, shopRubyLayout};
  for (GameObject* l : layouts)
    if (!l) {
      spdlog::error("Shop: a layout of the shop is not set; no items");
      return;
    }
  auto row = [&](const std::string& templ, GameObject* parent) {
    GameObject* r = world().Instantiate(templ, {0, 0, 0}, {1, 0, 0, 0}, &parent->transform());
    if (!r) spdlog::error("Shop: no row template '{}'", templ);
    return r;
  };
  std::vector<ShopButton*> slots;
  for (int i = 0; i < 3; ++i)
    if (GameObject* r = row(row1Template, shopGratisLayout))
      if (auto* one = r->GetComponent<Shop1Row>()) slots.push_back(one->button);
  for (GameObject* layout : {shopGoldLayout, shopRubyLayout})
    if (GameObject* r = row(row2Template, layout))
      if (auto* two = r->GetComponent<Shop2Row>()) {
        slots.push_back(two->button1);
        slots.push_back(two->button2);
      }
  itemList.clear();
  for (int i = 0; i < kItemCount && i < int(slots.size()); ++i) {
    if (!slots[size_t(i)]) continue;
    const ShopItemSpec& s = kShopItems[i];
    slots[size_t(i)]->Inicializar(i, s.name, s.price, s.quantity, s.gives, s.costs);
    itemList.push_back(slots[size_t(i)]);
  }
  if (itemList.size() != kItemCount) spdlog::error("Shop: {} of {} items built", itemList.size(), kItemCount);
}

void Shop::ShowPopUp() {
  UpdateButtons();
  PlayShopClip(popUp, "PopUpShow");
  if (popUp) popUp->SetActive(true);
}

void Shop::HidePopUp() {
  PlayShopClip(popUp, "PopUpHide");
  // The panel stays active for 0.3 s so the clip can play. The text names the method to call, so
  // the two must be renamed together.
  Invoke("HideShopPopUp", 0.3f);
}

void Shop::HideShopPopUp() {
  if (popUp) popUp->SetActive(false);
}

void Shop::UpdateButtons() {
  for (ShopButton* b : itemList) b->UpdateButtonInfo();
}

// Returns null with an error line when the index is outside the list, as with −1 or an empty list;
// callers then give and save nothing.
ShopButton* Shop::Selected() {
  if (indexSelected < 0 || indexSelected >= int(itemList.size())) {
    spdlog::error("Shop: no item {} to give", indexSelected);
    return nullptr;
  }
  return itemList[size_t(indexSelected)];
}

void Shop::Purchase() {
  ShopButton* item = Selected();
  if (!item) return;
  item->GiveReward();
  Variables::Save();
  // Only what was paid for is collected: a purchase that could not be paid leaves the item on sale.
  if (item->adquired) Prefs::SetInt(ShopButton::MarkKey(item->index), 1);
}

void Shop::GiveAdReward() {
  ShopButton* item = Selected();
  if (!item) return;
  item->GiveAdReward();
  Variables::Save();
  // Unlike Purchase, this marks the item without looking at adquired, since no price is charged
  // here.
  Prefs::SetInt(ShopButton::MarkKey(item->index), 1);
}

void Shop::ResetShop() {
  spdlog::info("RESET SHOP");
  if (timedRewards) timedRewards->Claim(0);
  // Undoes the marks set by Purchase and GiveAdReward, before the buttons are refreshed.
  for (ShopButton* b : itemList) Prefs::SetInt(ShopButton::MarkKey(b->index), 0);
  UpdateButtons();
}

void Shop::HideShop() { gameObject().SetActive(false); }

void Shop::CloseShopButton() {
  PlayShopClip(&gameObject(), "PopUpHide");
  // Closes the whole shop, not just its popup, once the clip has had 0.3 s.
  Invoke("CloseShopAnimation", 0.3f);
}

void Shop::CloseShopAnimation() { gameObject().SetActive(false); }

void Shop::OnInitialize(bool error, const std::string& message) {
  if (error) {
    spdlog::warn("Shop: the reset timer did not start: {}", message);
    return;
  }
  // Both the timer's event and OnEnable can lead here, and the held handle keeps a second
  // countdown from starting.
  if (!countdown_) countdown_ = StartCoroutine(UpdateTimer());
}

void Shop::OnCanClaim() { ResetShop(); }

// Runs once a frame and has no end of its own; OnDisable stops it. At zero seconds left the last
// text stays.
Routine Shop::UpdateTimer() {
  for (;;) {
    timedRewards->UpdateTimer();
    if (time && timedRewards->RemainingSeconds() > 0) time->text = "Shop Update: " + timedRewards->RemainingText();
    co_await NextFrame();
  }
}

}  // namespace rr
