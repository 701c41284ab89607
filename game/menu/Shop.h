#pragma once
// The item shop: a popup of seven one-time items. Three are free for watching a rewarded advert
// (coins, stars, an energy drink), four trade coins for stars or an energy drink and stars for
// coins or an energy drink. Each can be collected once; the shop reset timer (the TimedRewards
// on this object, timer "ShopReset") makes all seven available again when its countdown ends.
//
// Each visit of the menu scene brings its own shop, and the reset countdown lives in the settings
// store, so nothing of the shop outlives its scene.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rr {

class ShopButton;
class Text;
class TimedRewards;

class Shop : public Component {
 public:
  GameObject* shopGratisLayout = nullptr;  // the free items
  GameObject* shopGoldLayout = nullptr;    // the items paid with coins
  GameObject* shopRubyLayout = nullptr;    // the items paid with stars
  std::vector<ShopButton*> itemList;       // position = item index
  int indexSelected = 0;                   // the item last pressed
  Text* time = nullptr;                    // the reset countdown line
  GameObject* popUp = nullptr;             // the shop's panel; carries "PopUpShow" and "PopUpHide"
  std::string row1Template = "ShopRow1";   // a row of one item (Shop1Row)
  std::string row2Template = "ShopRow2";   // a row of two items (Shop2Row)
  TimedRewards* timedRewards = nullptr;    // the reset timer, on this object

  static constexpr int kItemCount = 7;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void ShowPopUp();
  void HidePopUp();
  void HideShopPopUp();
  // A confirmed purchase of the selected item.
  void Purchase();
  // The selected item after its advert.
  void GiveAdReward();
  void ResetShop();
  void UpdateButtons();
  void SelectItem(int index) { indexSelected = index; }
  void HideShop();
  void CloseShopButton();
  void CloseShopAnimation();

  // Timer notices.
  void OnInitialize(bool error, const std::string& message);
  void OnCanClaim();

 private:
  void BuildItems();
  ShopButton* Selected();
  Routine UpdateTimer();
  int initListener_ = 0, claimListener_ = 0;
  RoutineId countdown_ = 0;
};

}  // namespace rr
