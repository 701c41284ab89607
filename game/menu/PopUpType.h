/*
 * Defines the popup kinds and converts them to and from text through one shared name table.
 */
#pragma once
// The kinds of the shop's confirmation popup; it uses VIDEO and SHOP.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/common/EnumText.h"

namespace rr {

enum class PopUpType : int32_t {
  BUY_ITEM = 0,
  BUY_STAR = 1,
  BUY_COIN = 2,
  BUY_KEY = 3,
  VIDEO = 4,
  SHOP = 5,
};

// Kept in the order of the enum's values: VIDEO is 4 and stands at index 4, so a new kind needs
// its name at the matching place.
inline constexpr std::array<std::string_view, 6> kPopUpTypeNames = {
    "BUY_ITEM", "BUY_STAR", "BUY_COIN", "BUY_KEY", "VIDEO", "SHOP",
};

inline std::string ToString(PopUpType v) { return EnumToText(v, kPopUpTypeNames); }
inline std::optional<PopUpType> ParsePopUpType(std::string_view text) {
  return EnumFromText<PopUpType>(text, kPopUpTypeNames);
}

template <>
struct EnumNames<PopUpType> {
  static std::optional<PopUpType> Parse(const std::string& text) { return ParsePopUpType(text); }
};

}  // namespace rr
