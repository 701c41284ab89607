#pragma once
// How the shop, the gift and the adverts reach the rest of the menu scene: the controller on the
// object named "MenuManager" (its shown values and the results' double reward), the scene's shop
// and its confirmation popup, and the sound desk. Each is looked up when asked for, so a scene
// that lacks one of them only logs.
#include <string>

namespace rr {

class Component;
class GameObject;
class PopUpShop;
class Shop;
class World;

class MenuLink {
 public:
  // The menu controller component of the "MenuManager" object, or null.
  static Component* Menu();
  // MenuManager.UpdateValues(): the coins, stars and nickname shown again.
  static void UpdateValues();
  // MenuManager.GiveAdReward(): the results' double reward.
  static void GiveAdReward();
  // The menu scene's shop and confirmation popup (also while hidden).
  static Shop* ShopOfScene();
  static PopUpShop* PopUpShopOfScene();
  // An object by name, also when it is hidden (a panel closed before its delayed step runs).
  static GameObject* FindEvenInactive(const std::string& name);
  static void ClickSpecial();
  static void ClickSimple();
};

}  // namespace rr
