#pragma once
// Which rewarded advert was asked for last, and so what an earned reward pays.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/common/EnumText.h"

namespace rr {

enum class AdType : int32_t {
  SHOP_AD = 0,
  TIMED_REWARD_AD = 1,
};

inline constexpr std::array<std::string_view, 2> kAdTypeNames = {
    "SHOP_AD", "TIMED_REWARD_AD",
};

inline std::string ToString(AdType v) { return EnumToText(v, kAdTypeNames); }
inline std::optional<AdType> ParseAdType(std::string_view text) {
  return EnumFromText<AdType>(text, kAdTypeNames);
}

template <>
struct EnumNames<AdType> {
  static std::optional<AdType> Parse(const std::string& text) { return ParseAdType(text); }
};

}  // namespace rr
