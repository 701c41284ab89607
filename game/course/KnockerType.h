#pragma once
// What a knock zone does to a racer that runs into it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/common/EnumText.h"

namespace rr {

enum class KnockerType : int32_t {
  KnockDown = 0,    // thrown over in the knocker's direction
  Disassemble = 1,  // falls apart as a rag-doll
};

inline constexpr std::array<std::string_view, 2> kKnockerTypeNames = {"KnockDown", "Disassemble"};

inline std::string ToString(KnockerType v) { return EnumToText(v, kKnockerTypeNames); }

template <>
struct EnumNames<KnockerType> {
  static std::optional<KnockerType> Parse(const std::string& text) {
    return EnumFromText<KnockerType>(text, kKnockerTypeNames);
  }
};

}  // namespace rr
