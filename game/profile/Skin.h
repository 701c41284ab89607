#pragma once
// One entry of the skin catalogue: which look, what it costs and from which level it can be
// bought. Ownership and speed levels live in the profile, so `unlocked` and `adquired` stay false.
#include <cstdint>
#include <string>

#include "game/common/PriceType.h"
#include "game/common/SkinName.h"

namespace rr {

struct Skin {
  SkinName skinName = SkinName::Base;
  PriceType priceType = PriceType::Free;
  std::string nameToShow;  // the SkinName's own name ("Hobo", "BunnyGuy", ...)
  int32_t price = 0;       // coins or stars; 0 for free skins
  int32_t levelUnlock = 1; // player level from which it can be bought
  bool unlocked = false;
  bool adquired = false;

  Skin() = default;
  Skin(SkinName codeName, int32_t price, PriceType priceType, int32_t levelUnlock);
};

}  // namespace rr
