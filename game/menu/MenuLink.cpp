/*
 * Keeps no pointers of its own: each call looks its target up again. Controller calls go through
 * the method table of the component's type, while the shop and its popup come from the
 * controller's fields first and from a search of the current world second. A lookup that finds
 * nothing gives null.
 */
#include "game/menu/MenuLink.h"

#include <spdlog/spdlog.h>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PopUpShop.h"
#include "game/menu/Shop.h"
#include "game/sound/AudioManager.h"

namespace rr {

namespace {
// The first component of the "MenuManager" object that answers to `method`, as a button binding
// finds its handler.
Component* MenuComponentWith(const char* method) {
  GameObject* g = GameObject::Find("MenuManager");
  if (!g) return nullptr;
  // Destroyed components may still be listed, and one without a type has no method table to ask,
  // so both are passed over.
  for (auto& c : g->components())
    if (!c->destroyed() && c->type() && c->type()->methods.count(method)) return c.get();
  return nullptr;
}

void CallMenuMethod(const char* method) {
  Component* menu = MenuComponentWith(method);
  // One warning covers both cases: no component has the handler, or the call itself reports false.
  if (!menu || !menu->CallMethod(method)) spdlog::warn("Menu: nothing on the MenuManager object answers {}", method);
}
}  // namespace

Component* MenuLink::Menu() {
  GameObject* g = GameObject::Find("MenuManager");
  if (!g) return nullptr;
  if (Component* named = g->GetComponentByName("MenuManager")) return named;
  // With no component of that name, whichever one answers UpdateValues stands in as the
  // controller.
  return MenuComponentWith("UpdateValues");
}

void MenuLink::UpdateValues() { CallMenuMethod("UpdateValues"); }
void MenuLink::GiveAdReward() { CallMenuMethod("GiveAdReward"); }

Shop* MenuLink::ShopOfScene() {
  // An unset `shop` field falls through to the search, just as a missing controller does.
  if (MenuManager* m = MenuManager::Find(); m && m->shop) return m->shop;
  World* w = World::Current();
  return w ? w->FindObjectOfType<Shop>(true) : nullptr;
}

PopUpShop* MenuLink::PopUpShopOfScene() {
  if (MenuManager* m = MenuManager::Find(); m && m->popUpShop) return m->popUpShop;
  World* w = World::Current();
  return w ? w->FindObjectOfType<PopUpShop>(true) : nullptr;
}

GameObject* MenuLink::MainMenuButtons() {
  MenuManager* m = MenuManager::Find();
  return m ? m->mainMenuButtons : nullptr;
}

GameObject* MenuLink::FindEvenInactive(const std::string& name) {
  World* w = World::Current();
  if (!w) return nullptr;
  // Where names repeat, the first in the world's list wins.
  for (auto& o : w->objects())
    if (!o->destroyed() && o->name == name) return o.get();
  return nullptr;
}

void MenuLink::ClickSpecial() {
  if (AudioManager* a = AudioManager::Find()) a->ClickSpecial();
}

void MenuLink::ClickSimple() {
  if (AudioManager* a = AudioManager::Find()) a->ClickSimple();
}

}  // namespace rr
