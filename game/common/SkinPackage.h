/*
 * Numbers the model packs and converts them to and from text, with ToString and ParseSkinPackage
 * reading one table in opposite directions and EnumNames forwarding to the parser.
 */
#pragma once
// The character model packs a skin comes from; only SimpleCitizens, SimplePeople01 and
// SimpleCelebration carry skins.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/common/EnumText.h"

namespace rr {

enum class SkinPackage : int32_t {
  SimpleCitizens = 0,
  SimplePeople01 = 1,
  SimplePeople02 = 2,
  SimplePeople03 = 3,
  SimpleCelebration = 4,
};

inline constexpr int kSkinPackageCount = 5;
// Listed in enum order, since the value is the index: 4 reads "SimpleCelebration".
inline constexpr std::array<std::string_view, 5> kSkinPackageNames = {
    "SimpleCitizens", "SimplePeople01", "SimplePeople02", "SimplePeople03", "SimpleCelebration",
};

inline std::string ToString(SkinPackage v) { return EnumToText(v, kSkinPackageNames); }
// Text that is no pack name is tried as a number: "4" gives SimpleCelebration, "5" no value.
inline std::optional<SkinPackage> ParseSkinPackage(std::string_view text) {
  return EnumFromText<SkinPackage>(text, kSkinPackageNames);
}

template <>
struct EnumNames<SkinPackage> {
  static std::optional<SkinPackage> Parse(const std::string& text) {
    return ParseSkinPackage(text);
  }
};

}  // namespace rr
