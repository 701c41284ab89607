/*
 * Checks that the text names and integer values of the game's enums stay fixed, and how text and
 * JSON turn into enum values. One template helper takes a name table, the expected pairs and a
 * parser, and runs each pair in both directions. The remaining tests cover what must not parse,
 * how undefined values print, and how a field codec reads a name or a number from scene data.
 */
#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "game/common/CollectableType.h"
#include "game/common/KnockDirection.h"
#include "game/common/ObstacleType.h"
#include "game/common/PriceType.h"
#include "game/common/SkinColor.h"
#include "game/common/SkinName.h"
#include "game/common/SkinPackage.h"

namespace rr {
namespace {

// Every name is a text key of save files, scene data and asset paths: pin names and values.
template <class E, size_t N>
void ExpectNames(const std::array<std::string_view, N>& names,
                 std::initializer_list<std::pair<const char*, int>> expected,
                 std::optional<E> (*parse)(std::string_view)) {
  // Comparing the sizes first stops a name added to the table from slipping past the loop, which
  // visits only the expected pairs.
  ASSERT_EQ(names.size(), expected.size());
  for (auto [name, value] : expected) {
    EXPECT_EQ(ToString(static_cast<E>(value)), name);
    auto byName = parse(name);
    ASSERT_TRUE(byName) << name;
    EXPECT_EQ(static_cast<int>(*byName), value) << name;
    // A parser must also take the value written as a decimal number: for KnockDirection both
    // "Left" and "2" give Left.
    auto byValue = parse(std::to_string(value));
    ASSERT_TRUE(byValue) << value;
    EXPECT_EQ(*byValue, *byName);
    // The generic EnumNames parser has to agree with the enum's own parse function.
    EXPECT_EQ(EnumNames<E>::Parse(name), byName);
  }
}

TEST(Enums, NamesAndValuesAreFixed) {
  ExpectNames<SkinPackage>(kSkinPackageNames,
                           {{"SimpleCitizens", 0}, {"SimplePeople01", 1}, {"SimplePeople02", 2},
                            {"SimplePeople03", 3}, {"SimpleCelebration", 4}},
                           ParseSkinPackage);
  ExpectNames<PriceType>(kPriceTypeNames, {{"Coins", 0}, {"Stars", 1}, {"Free", 2}}, ParsePriceType);
  ExpectNames<SkinColor>(kSkinColorNames, {{"White", 0}, {"Brown", 1}, {"Black", 2}}, ParseSkinColor);
  ExpectNames<CollectableType>(kCollectableTypeNames, {{"Speed", 0}, {"Jump", 1}, {"Coins", 2}, {"Stars", 3}},
                               ParseCollectableType);
  // "Foward" is the stored key, spelled this way on purpose of the check: the text "Forward" must
  // not parse, as tested below.
  ExpectNames<KnockDirection>(kKnockDirectionNames, {{"Foward", 0}, {"Back", 1}, {"Left", 2}, {"Right", 3}},
                              ParseKnockDirection);
  ExpectNames<ObstacleType>(kObstacleTypeNames,
                            {{"Stick", 0}, {"Door_Horizontal", 1}, {"Door_Horizontal_Esc", 2}, {"Door_Vertical", 3},
                             {"Spinner", 4}, {"Spinner_Double", 5}, {"Spinner_Double_Large", 6}, {"Pendulum", 7}},
                            ParseObstacleType);
  // The values run from 0 to 44 without a gap, which makes 45 the first undefined one; the tests
  // below use it for that.
  ExpectNames<SkinName>(
      kSkinNameNames,
      {{"Base", 0},        {"Biker", 1},         {"Cheerleader", 2},   {"Clown", 3},        {"Emo", 4},
       {"Footballer", 5},  {"Grandma", 6},       {"Hippie", 7},        {"Luchador", 8},     {"Mountie", 9},
       {"Runner", 10},     {"ShopKeeper", 11},   {"Tourist", 12},      {"Grandpa", 13},     {"Nerd", 14},
       {"Prisoner", 15},   {"Racer", 16},        {"BusinessMan", 17},  {"FireFighter", 18}, {"Hobo", 19},
       {"Pimp", 20},       {"Police", 21},       {"Prostitute", 22},   {"Punk", 23},        {"RiotCop", 24},
       {"Roadworker", 25}, {"Robber", 26},       {"Sheriff", 27},      {"StreetMan", 28},   {"Trucker", 29},
       {"Woman", 30},      {"BeachBabe", 31},    {"Doctor", 32},       {"HouseWife", 33},   {"Waitress", 34},
       {"Devil", 35},      {"DayOfTheDead", 36}, {"BunnyGuy", 37},     {"ChristmasElf", 38}, {"Frankestein", 39},
       {"Leprechaun", 40}, {"Santa", 41},        {"UncleSam", 42},     {"Dracula", 43},     {"Witch", 44}},
      ParseSkinName);
}

// Parsing is exact. Wrong case, surrounding spaces, a sign, trailing letters, exponent form, a
// number outside 0 to 44 and one too large for a 32-bit int must all give an empty result.
TEST(Enums, TextsThatNameNoMemberParseToNothing) {
  for (const char* text : {"", "hobo", "Hobo ", " Hobo", "Frankenstein", "Forward", "45", "-1", "19x", "+19", "1e1",
                           "99999999999"})
    EXPECT_FALSE(ParseSkinName(text)) << '"' << text << '"';
  EXPECT_FALSE(ParseKnockDirection("Forward"));
  // An undefined value prints as its number rather than borrowing a name.
  EXPECT_EQ(ToString(static_cast<SkinName>(45)), "45");
  EXPECT_EQ(ToString(static_cast<PriceType>(-1)), "-1");
}

TEST(Enums, SceneDataMayNameTheValue) {
  // Each step starts from a value other than the one it expects, so a read that did nothing would
  // be noticed.
  KnockDirection d = KnockDirection::Foward;
  FieldContext ctx;
  FieldCodec<KnockDirection>::Read(d, Json("Right"), ctx);
  EXPECT_EQ(d, KnockDirection::Right);
  FieldCodec<KnockDirection>::Read(d, Json(1), ctx);
  EXPECT_EQ(d, KnockDirection::Back);
  FieldCodec<KnockDirection>::Read(d, Json("Sideways"), ctx);  // unknown: left alone
  EXPECT_EQ(d, KnockDirection::Back);
}

}  // namespace
}  // namespace rr
