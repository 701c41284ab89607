/*
 * Ties the price kinds to their text by position in a name table, which ToString and the parser
 * behind EnumNames both read.
 */
#pragma once
// What a skin costs.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/common/EnumText.h"

namespace rr {

enum class PriceType : int32_t {
  Coins = 0,
  Stars = 1,
  Free = 2,
};

inline constexpr int kPriceTypeCount = 3;
inline constexpr std::array<std::string_view, 3> kPriceTypeNames = {
    "Coins", "Stars", "Free",
};

inline std::string ToString(PriceType v) { return EnumToText(v, kPriceTypeNames); }
// Letter case counts: "Stars" or "1" gives Stars, while "stars" and "3" give no value.
inline std::optional<PriceType> ParsePriceType(std::string_view text) {
  return EnumFromText<PriceType>(text, kPriceTypeNames);
}

template <>
struct EnumNames<PriceType> {
  static std::optional<PriceType> Parse(const std::string& text) { return ParsePriceType(text); }
};

}  // namespace rr
