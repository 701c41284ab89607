/*
 * Gives the character looks a number and a text form. ToString reads a table by the enum's value,
 * and ParseSkinName searches the same table before it tries the text as a decimal number.
 * EnumNames offers that parser for std::string.
 */
#pragma once
// The 45 character looks. The names are the keys of the profile's skin table and of the skin
// material paths, spelled exactly so.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/common/EnumText.h"

namespace rr {

enum class SkinName : int32_t {
  Base = 0,
  Biker = 1,
  Cheerleader = 2,
  Clown = 3,
  Emo = 4,
  Footballer = 5,
  Grandma = 6,
  Hippie = 7,
  Luchador = 8,
  Mountie = 9,
  Runner = 10,
  ShopKeeper = 11,
  Tourist = 12,
  Grandpa = 13,
  Nerd = 14,
  Prisoner = 15,
  Racer = 16,
  BusinessMan = 17,
  FireFighter = 18,
  Hobo = 19,
  Pimp = 20,
  Police = 21,
  Prostitute = 22,
  Punk = 23,
  RiotCop = 24,
  Roadworker = 25,
  Robber = 26,
  Sheriff = 27,
  StreetMan = 28,
  Trucker = 29,
  Woman = 30,
  BeachBabe = 31,
  Doctor = 32,
  HouseWife = 33,
  Waitress = 34,
  Devil = 35,
  DayOfTheDead = 36,
  BunnyGuy = 37,
  ChristmasElf = 38,
  Frankestein = 39,
  Leprechaun = 40,
  Santa = 41,
  UncleSam = 42,
  Dracula = 43,
  Witch = 44,
};

inline constexpr int kSkinNameCount = 45;
// Position is the only link between a name and its member: index 16 must hold "Racer" because
// Racer = 16. A name inserted here without the same insertion in the enum would shift the text of
// the looks after it.
inline constexpr std::array<std::string_view, 45> kSkinNameNames = {
    "Base", "Biker", "Cheerleader", "Clown", "Emo", "Footballer", "Grandma", "Hippie", "Luchador",
    "Mountie", "Runner", "ShopKeeper", "Tourist", "Grandpa", "Nerd", "Prisoner", "Racer",
    "BusinessMan", "FireFighter", "Hobo", "Pimp", "Police", "Prostitute", "Punk", "RiotCop",
    "Roadworker", "Robber", "Sheriff", "StreetMan", "Trucker", "Woman", "BeachBabe", "Doctor",
    "HouseWife", "Waitress", "Devil", "DayOfTheDead", "BunnyGuy", "ChristmasElf", "Frankestein",
    "Leprechaun", "Santa", "UncleSam", "Dracula", "Witch",
};

inline std::string ToString(SkinName v) { return EnumToText(v, kSkinNameNames); }
// "Santa" and "41" both give Santa, while "santa", "45" and "-1" give no value.
inline std::optional<SkinName> ParseSkinName(std::string_view text) {
  return EnumFromText<SkinName>(text, kSkinNameNames);
}

template <>
struct EnumNames<SkinName> {
  static std::optional<SkinName> Parse(const std::string& text) { return ParseSkinName(text); }
};

}  // namespace rr
