/*
 * Supplies the list of skins on offer and answers two lookups: where a skin sits in a list and
 * which pack draws it. Build makes a new list on each call, and a row's position carries meaning.
 * PackageOf does not consult the list; it relies on the numeric order of the SkinName enum.
 */
#include "game/profile/SkinCatalogue.h"

namespace rr {

// The last kShopOnlyTail rows must stay the celebration skins: with 42 rows the tail starts at
// index 32, ChristmasElf. A new everyday skin therefore belongs above that row.
std::vector<Skin> SkinCatalogue::Build() {
  using S = SkinName;
  using P = PriceType;
  // Cheap everyday looks first, the celebration costumes last: the order is the browsing order.
  return {
      Skin(S::Hobo, 0, P::Free, 1),
      Skin(S::Waitress, 0, P::Free, 1),
      Skin(S::Roadworker, 500, P::Coins, 1),
      Skin(S::StreetMan, 500, P::Coins, 1),
      Skin(S::Nerd, 1000, P::Coins, 2),
      Skin(S::Punk, 1000, P::Coins, 2),
      Skin(S::Trucker, 0, P::Free, 2),
      Skin(S::BusinessMan, 20, P::Stars, 4),
      Skin(S::ShopKeeper, 0, P::Free, 4),
      Skin(S::Emo, 2000, P::Coins, 4),
      Skin(S::Doctor, 2500, P::Coins, 6),
      Skin(S::Cheerleader, 3000, P::Coins, 6),
      Skin(S::Police, 3000, P::Coins, 6),
      Skin(S::Grandma, 50, P::Stars, 8),
      Skin(S::Grandpa, 4000, P::Coins, 8),
      Skin(S::BeachBabe, 4000, P::Coins, 8),
      Skin(S::Prisoner, 4500, P::Coins, 10),
      Skin(S::Hippie, 60, P::Stars, 10),
      Skin(S::Clown, 4700, P::Coins, 10),
      Skin(S::Biker, 5000, P::Coins, 12),
      Skin(S::Tourist, 5300, P::Coins, 12),
      Skin(S::Prostitute, 5400, P::Coins, 12),
      Skin(S::Robber, 5500, P::Coins, 14),
      Skin(S::RiotCop, 5500, P::Coins, 14),
      Skin(S::Mountie, 5700, P::Coins, 14),
      Skin(S::Runner, 6900, P::Coins, 16),
      Skin(S::Pimp, 80, P::Stars, 16),
      Skin(S::Sheriff, 7000, P::Coins, 18),
      Skin(S::Luchador, 7100, P::Coins, 18),
      Skin(S::Footballer, 7200, P::Coins, 20),
      Skin(S::FireFighter, 7300, P::Coins, 20),
      Skin(S::Racer, 8500, P::Coins, 22),
      Skin(S::ChristmasElf, 8500, P::Coins, 22),
      Skin(S::Witch, 9000, P::Coins, 24),
      Skin(S::Dracula, 100, P::Stars, 24),
      Skin(S::Leprechaun, 100, P::Stars, 24),
      Skin(S::Frankestein, 10000, P::Coins, 26),
      Skin(S::DayOfTheDead, 100, P::Stars, 26),
      Skin(S::Devil, 20000, P::Coins, 28),
      Skin(S::Santa, 300, P::Stars, 28),
      Skin(S::UncleSam, 40000, P::Coins, 30),
      Skin(S::BunnyGuy, 500, P::Stars, 30),
  };
}

SkinPackage SkinCatalogue::PackageOf(SkinName name) {
  // Both ranges include their end names, so a new look must be placed inside its pack's range in
  // the enum. Anything outside the two ranges counts as SimpleCitizens.
  const auto v = static_cast<int32_t>(name);
  if (v >= static_cast<int32_t>(SkinName::BusinessMan) && v <= static_cast<int32_t>(SkinName::Waitress))
    return SkinPackage::SimplePeople01;
  if (v >= static_cast<int32_t>(SkinName::Devil) && v <= static_cast<int32_t>(SkinName::Witch))
    return SkinPackage::SimpleCelebration;
  return SkinPackage::SimpleCitizens;
}

// Returns the first match; check for -1 before using the result as an index.
int SkinCatalogue::IndexOf(const std::vector<Skin>& list, SkinName name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].skinName == name) return static_cast<int>(i);
  return -1;
}

}  // namespace rr
