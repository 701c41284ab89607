/*
 * Converts belt directions to and from text through one table of names.
 */
#pragma once
// Which way a conveyor belt pushes a racer.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/common/EnumText.h"

namespace rr {

enum class Direction : int32_t {
  Foward = 0,
  Back = 1,
  Left = 2,
  Right = 3,
};

// Ordered by enum value, so index 2 is Left; a new direction needs its name at the matching place.
inline constexpr std::array<std::string_view, 4> kDirectionNames = {"Foward", "Back", "Left", "Right"};

inline std::string ToString(Direction v) { return EnumToText(v, kDirectionNames); }

template <>
struct EnumNames<Direction> {
  static std::optional<Direction> Parse(const std::string& text) {
    return EnumFromText<Direction>(text, kDirectionNames);
  }
};

}  // namespace rr
