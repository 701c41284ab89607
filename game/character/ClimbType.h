/*
 * Gives the kinds of climb fixed numbers and matching texts, so that data can name one and logs
 * can print it.
 */
#pragma once
// What a climbing volume hands the racer over to.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/common/EnumText.h"

namespace rr {

enum class ClimbType : int32_t {
  Ladder = 0,
  Rocks = 1,
  Rope = 2,
  Wall = 3,
  Top = 4,
};

// Names stand at the index equal to their value: Top is 4 and comes fifth.
inline constexpr std::array<std::string_view, 5> kClimbTypeNames = {"Ladder", "Rocks", "Rope", "Wall", "Top"};

inline std::string ToString(ClimbType v) { return EnumToText(v, kClimbTypeNames); }

template <>
struct EnumNames<ClimbType> {
  static std::optional<ClimbType> Parse(const std::string& text) {
    return EnumFromText<ClimbType>(text, kClimbTypeNames);
  }
};

}  // namespace rr
