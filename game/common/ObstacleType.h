/*
 * Converts obstacle kinds to and from text. ToString and ParseObstacleType both work through one
 * name table indexed by the enum's value, and the EnumNames specialization offers the same parser
 * for std::string.
 */
#pragma once
// Obstacle kinds; the obstacle templates are named after them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/common/EnumText.h"

namespace rr {

enum class ObstacleType : int32_t {
  Stick = 0,
  Door_Horizontal = 1,
  Door_Horizontal_Esc = 2,
  Door_Vertical = 3,
  Spinner = 4,
  Spinner_Double = 5,
  Spinner_Double_Large = 6,
  Pendulum = 7,
};

inline constexpr int kObstacleTypeCount = 8;
// Entry i has to name the member with value i, so a new kind takes the same position in both
// lists.
inline constexpr std::array<std::string_view, 8> kObstacleTypeNames = {
    "Stick", "Door_Horizontal", "Door_Horizontal_Esc", "Door_Vertical", "Spinner", "Spinner_Double",
    "Spinner_Double_Large", "Pendulum",
};

inline std::string ToString(ObstacleType v) { return EnumToText(v, kObstacleTypeNames); }
// "Door_Vertical" and "3" both give Door_Vertical; "8" gives no value.
inline std::optional<ObstacleType> ParseObstacleType(std::string_view text) {
  return EnumFromText<ObstacleType>(text, kObstacleTypeNames);
}

template <>
struct EnumNames<ObstacleType> {
  static std::optional<ObstacleType> Parse(const std::string& text) {
    return ParseObstacleType(text);
  }
};

}  // namespace rr
