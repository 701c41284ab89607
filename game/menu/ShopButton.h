#pragma once
// One item of the shop: what it gives and what it costs, shown on its card, and whether it has
// been collected since the last shop reset (its mark "ShopCollected_<index>" in the settings
// store: 1 collected, 0 or none available).
#include <string>

#include "engine/core/Component.h"
#include "game/menu/ItemType.h"

namespace rr {

class Image;
class Text;

class ShopButton : public Component {
 public:
  Text* itemName = nullptr;
  std::string itemNameString;
  ItemType itemType = ItemType::COIN;
  Image* icon = nullptr;
  Text* quantity = nullptr;       // "x" and the amount given
  Text* price = nullptr;          // the price, or "Gratis!"
  Image* priceIcon = nullptr;     // the currency paid
  Image* playIcon = nullptr;      // shown for an advert price
  ItemType priceType = ItemType::COIN;  // COIN, STAR or VIDEO
  GameObject* priceSection = nullptr;   // shown while available
  GameObject* adquiredSection = nullptr;  // shown once collected
  bool adquired = false;
  int rewardValue = 0;
  int priceValue = 0;  // 0 for free items
  int index = 0;

  static std::string MarkKey(int index) { return "ShopCollected_" + std::to_string(index); }
  // "Images/coin", "Images/star", "Images/energy_drink", "Images/video"; "Images/" for the rest.
  static std::string getIconPath(ItemType type);

  void Inicializar(int index, std::string itemName, int price, int quantity, ItemType itemType, ItemType priceType);
  // Shows the item as its mark says.
  void UpdateButtonInfo();
  // The card's press handler.
  void ClickButton();
  // Pays the price and gives the item (a confirmed purchase); an advert price plays the advert.
  void GiveReward();
  // Gives the item after its advert.
  void GiveAdReward();
  bool IsFree() const { return priceType == ItemType::VIDEO || priceValue == 0; }

 private:
  void AddReward();
  void ShowCollected(bool collected);
};

}  // namespace rr
