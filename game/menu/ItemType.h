#pragma once
// What a shop item gives, and what it costs: as a price COIN is coins, STAR is stars, VIDEO is
// watching an advert. XP_BOOST, RACE_TICKET and CHEST are given by no item.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/common/EnumText.h"

namespace rr {

enum class ItemType : int32_t {
  COIN = 0,
  STAR = 1,
  ENERGY_DRINK = 2,
  XP_BOOST = 3,
  RACE_TICKET = 4,
  CHEST = 5,
  VIDEO = 6,
};

inline constexpr std::array<std::string_view, 7> kItemTypeNames = {
    "COIN", "STAR", "ENERGY_DRINK", "XP_BOOST", "RACE_TICKET", "CHEST", "VIDEO",
};

inline std::string ToString(ItemType v) { return EnumToText(v, kItemTypeNames); }
inline std::optional<ItemType> ParseItemType(std::string_view text) {
  return EnumFromText<ItemType>(text, kItemTypeNames);
}

template <>
struct EnumNames<ItemType> {
  static std::optional<ItemType> Parse(const std::string& text) { return ParseItemType(text); }
};

}  // namespace rr
