/*
 * Defines the pick-up kinds and their conversion to and from text, with one name table serving
 * both directions.
 */
#pragma once
// Kinds of pick-up; the pick-up templates are named after them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/common/EnumText.h"

namespace rr {

enum class CollectableType : int32_t {
  Speed = 0,
  Jump = 1,
  Coins = 2,
  Stars = 3,
};

inline constexpr int kCollectableTypeCount = 4;
// Listed in enumerator order, so value 2 sits beside "Coins"; a new kind needs its name here and
// both counts raised.
inline constexpr std::array<std::string_view, 4> kCollectableTypeNames = {
    "Speed", "Jump", "Coins", "Stars",
};

inline std::string ToString(CollectableType v) { return EnumToText(v, kCollectableTypeNames); }
inline std::optional<CollectableType> ParseCollectableType(std::string_view text) {
  return EnumFromText<CollectableType>(text, kCollectableTypeNames);
}

// Lets template code that knows only the enum type reach the parser. It must be declared before
// anything instantiates EnumNames for this type.
template <>
struct EnumNames<CollectableType> {
  static std::optional<CollectableType> Parse(const std::string& text) {
    return ParseCollectableType(text);
  }
};

}  // namespace rr
