#pragma once
// How the shop, the gift and the adverts reach the rest of the menu scene: the controller on the
// object named "MenuManager" (its shown values, the results' double reward, the main menu's
// buttons), the scene's shop and its confirmation popup, and the sound desk. Calls to the
// controller go by name to the first component of that object that has the handler, so the
// results' double reward reaches whoever provides it; a scene that lacks one of them only logs.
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
  // The menu scene's shop and confirmation popup, as the menu controller names them (else the ones
// the scene holds, also while hidden).
  static Shop* ShopOfScene();
  static PopUpShop* PopUpShopOfScene();
  // MenuManager.mainMenuButtons, or null.
  static GameObject* MainMenuButtons();
  // An object by name, also when it is hidden (a panel closed before its delayed step runs).
  static GameObject* FindEvenInactive(const std::string& name);
  static void ClickSpecial();
  static void ClickSimple();
};

}  // namespace rr
