/*
 * Maps the colour variants to and from text through one table, shared by ToString, ParseSkinColor
 * and the EnumNames specialization.
 */
#pragma once
// Colour variant of a skin's material; the game always asks for White.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/common/EnumText.h"

namespace rr {

enum class SkinColor : int32_t {
  White = 0,
  Brown = 1,
  Black = 2,
};

inline constexpr int kSkinColorCount = 3;
inline constexpr std::array<std::string_view, 3> kSkinColorNames = {
    "White", "Brown", "Black",
};

inline std::string ToString(SkinColor v) { return EnumToText(v, kSkinColorNames); }
// "Brown" and "1" both parse to Brown; "brown", "3" and an empty text give no value.
inline std::optional<SkinColor> ParseSkinColor(std::string_view text) {
  return EnumFromText<SkinColor>(text, kSkinColorNames);
}

template <>
struct EnumNames<SkinColor> {
  static std::optional<SkinColor> Parse(const std::string& text) { return ParseSkinColor(text); }
};

}  // namespace rr
