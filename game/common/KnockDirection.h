#pragma once
// Which way a knocker, door or punch throws a racer. Foward is spelled so throughout the game.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/common/EnumText.h"

namespace rr {

enum class KnockDirection : int32_t {
  Foward = 0,
  Back = 1,
  Left = 2,
  Right = 3,
};

inline constexpr int kKnockDirectionCount = 4;
inline constexpr std::array<std::string_view, 4> kKnockDirectionNames = {
    "Foward", "Back", "Left", "Right",
};

inline std::string ToString(KnockDirection v) { return EnumToText(v, kKnockDirectionNames); }
inline std::optional<KnockDirection> ParseKnockDirection(std::string_view text) {
  return EnumFromText<KnockDirection>(text, kKnockDirectionNames);
}

template <>
struct EnumNames<KnockDirection> {
  static std::optional<KnockDirection> Parse(const std::string& text) {
    return ParseKnockDirection(text);
  }
};

}  // namespace rr
