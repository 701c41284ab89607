#pragma once
// The axis a sliding bar travels along. Z comes before Y: the values are part of the course data.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/common/EnumText.h"

namespace rr {

enum class Eje : int32_t {
  X = 0,
  Z = 1,
  Y = 2,
};

inline constexpr std::array<std::string_view, 3> kEjeNames = {"X", "Z", "Y"};

inline std::string ToString(Eje v) { return EnumToText(v, kEjeNames); }

template <>
struct EnumNames<Eje> {
  static std::optional<Eje> Parse(const std::string& text) { return EnumFromText<Eje>(text, kEjeNames); }
};

}  // namespace rr
