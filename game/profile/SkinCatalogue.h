#pragma once
// The skin catalogue: the 42 skins that can be browsed, bought and given to bots, in the menu's
// browsing order, and which model pack shows each of the 45 looks.
#include <vector>

#include "game/common/SkinName.h"
#include "game/common/SkinPackage.h"
#include "game/profile/Skin.h"

namespace rr {

class SkinCatalogue {
 public:
  // The last this-many entries (the celebration skins) are shop-only: bots never draw them.
  static constexpr int kShopOnlyTail = 10;

  // A fresh copy of the catalogue in browsing order.
  static std::vector<Skin> Build();
  // The pack that holds a look. Only SimpleCitizens, SimplePeople01 and SimpleCelebration occur.
  static SkinPackage PackageOf(SkinName name);
  // Position of a skin in `list`, or -1 when it is not there (Base, Woman, HouseWife).
  static int IndexOf(const std::vector<Skin>& list, SkinName name);
};

}  // namespace rr
