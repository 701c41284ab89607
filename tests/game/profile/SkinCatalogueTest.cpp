// The skin catalogue: its entries in browsing order, and which pack shows which look.
#include <gtest/gtest.h>

#include <set>

#include "game/profile/SkinCatalogue.h"
#include "game/profile/SkinSelector.h"

namespace rr {
namespace {

// One expected catalogue row, with the position at which it must stand.
struct Entry {
  int index;
  SkinName name;
  SkinPackage package;
  PriceType priceType;
  int price;
  int level;
};

TEST(SkinCatalogue, EntriesSitWhereTheMenuBrowsesThem) {
  const std::vector<Skin> list = SkinCatalogue::Build();
  // Fatal on purpose: the rows below index the list up to 41, which a shorter list would not hold.
  ASSERT_EQ(list.size(), 42u);
  // The rows include both ends of the list and the step from 31 to 32, where the look changes to a
  // SimpleCelebration costume at the same price and level.
  const Entry spots[] = {
      {0, SkinName::Hobo, SkinPackage::SimplePeople01, PriceType::Free, 0, 1},
      {1, SkinName::Waitress, SkinPackage::SimplePeople01, PriceType::Free, 0, 1},
      {4, SkinName::Nerd, SkinPackage::SimpleCitizens, PriceType::Coins, 1000, 2},
      {7, SkinName::BusinessMan, SkinPackage::SimplePeople01, PriceType::Stars, 20, 4},
      {13, SkinName::Grandma, SkinPackage::SimpleCitizens, PriceType::Stars, 50, 8},
      {31, SkinName::Racer, SkinPackage::SimpleCitizens, PriceType::Coins, 8500, 22},
      {32, SkinName::ChristmasElf, SkinPackage::SimpleCelebration, PriceType::Coins, 8500, 22},
      {33, SkinName::Witch, SkinPackage::SimpleCelebration, PriceType::Coins, 9000, 24},
      {36, SkinName::Frankestein, SkinPackage::SimpleCelebration, PriceType::Coins, 10000, 26},
      {40, SkinName::UncleSam, SkinPackage::SimpleCelebration, PriceType::Coins, 40000, 30},
      {41, SkinName::BunnyGuy, SkinPackage::SimpleCelebration, PriceType::Stars, 500, 30},
  };
  for (const Entry& e : spots) {
    SCOPED_TRACE(e.index);
    const Skin& s = list[static_cast<size_t>(e.index)];
    EXPECT_EQ(s.skinName, e.name);
    // The displayed name is the enum's own text, so index 36 shows "Frankestein".
    EXPECT_EQ(s.nameToShow, ToString(e.name));
    EXPECT_EQ(SkinCatalogue::PackageOf(s.skinName), e.package);
    EXPECT_EQ(s.priceType, e.priceType);
    EXPECT_EQ(s.price, e.price);
    EXPECT_EQ(s.levelUnlock, e.level);
  }
}

// Walks the whole list once and checks rules that hold between entries, where the test above
// checks chosen rows.
TEST(SkinCatalogue, HoldsFortyTwoDistinctLooksFromThreePacks) {
  std::set<SkinName> seen;
  int lastLevel = 0;
  for (const Skin& s : SkinCatalogue::Build()) {
    // insert reports false in its second member when the look is already in the set, which exposes
    // a duplicate.
    EXPECT_TRUE(seen.insert(s.skinName).second) << s.nameToShow;
    const SkinPackage p = SkinCatalogue::PackageOf(s.skinName);
    EXPECT_TRUE(p == SkinPackage::SimpleCitizens || p == SkinPackage::SimplePeople01 ||
                p == SkinPackage::SimpleCelebration)
        << s.nameToShow;
    // Ties the two fields both ways: a free skin costs 0, and a skin that costs 0 is marked Free.
    EXPECT_EQ(s.price == 0, s.priceType == PriceType::Free) << s.nameToShow;
    // Equal neighbours are allowed: entries 31 and 32 both unlock at level 22.
    EXPECT_GE(s.levelUnlock, lastLevel) << "levels only rise along the browsing order";
    lastLevel = s.levelUnlock;
    // A freshly built list carries no player progress, so both flags start false.
    EXPECT_FALSE(s.unlocked);
    EXPECT_FALSE(s.adquired);
  }
  EXPECT_EQ(seen.size(), 42u);
  // SkinName has 45 members, and these three are not for browsing, which leaves the 42 counted
  // above.
  for (SkinName outside : {SkinName::Base, SkinName::Woman, SkinName::HouseWife}) EXPECT_FALSE(seen.count(outside));
}

// Asks through SkinSelector rather than the catalogue. Base, Woman and HouseWife are included
// because they still need a pack although the catalogue does not list them.
TEST(SkinCatalogue, PackageTableCoversEveryLook) {
  const std::pair<SkinName, SkinPackage> cases[] = {
      {SkinName::Base, SkinPackage::SimpleCitizens},        {SkinName::Nerd, SkinPackage::SimpleCitizens},
      {SkinName::Racer, SkinPackage::SimpleCitizens},       {SkinName::BusinessMan, SkinPackage::SimplePeople01},
      {SkinName::Woman, SkinPackage::SimplePeople01},       {SkinName::HouseWife, SkinPackage::SimplePeople01},
      {SkinName::Waitress, SkinPackage::SimplePeople01},    {SkinName::Devil, SkinPackage::SimpleCelebration},
      {SkinName::Witch, SkinPackage::SimpleCelebration},
  };
  for (auto [name, package] : cases) EXPECT_EQ(SkinSelector::GetPackageBySkinName(name), package) << ToString(name);
}

}  // namespace
}  // namespace rr
