#pragma once
// What a bot marker makes a bot do, and how a group of markers decides it for its members.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/common/EnumText.h"

namespace rr {

enum class BotColliderType : int32_t {
  Turn = 0,       // a new random side every physics step inside
  TurnLeft = 1,   // steer left (from 0.2 s after entering)
  TurnRight = 2,  // steer right (from 0.2 s after entering)
  Jump = 3,       // jump on entering
};

enum class BotColliderGroupType : int32_t {
  All = 0,   // each marker draws Turn or Jump for itself
  Jump = 1,  // every marker jumps
  Turn = 2,  // every marker turns
};

inline constexpr std::array<std::string_view, 4> kBotColliderTypeNames = {"Turn", "TurnLeft", "TurnRight", "Jump"};
inline constexpr std::array<std::string_view, 3> kBotColliderGroupTypeNames = {"All", "Jump", "Turn"};

inline std::string ToString(BotColliderType v) { return EnumToText(v, kBotColliderTypeNames); }
inline std::string ToString(BotColliderGroupType v) { return EnumToText(v, kBotColliderGroupTypeNames); }

template <>
struct EnumNames<BotColliderType> {
  static std::optional<BotColliderType> Parse(const std::string& text) {
    return EnumFromText<BotColliderType>(text, kBotColliderTypeNames);
  }
};
template <>
struct EnumNames<BotColliderGroupType> {
  static std::optional<BotColliderGroupType> Parse(const std::string& text) {
    return EnumFromText<BotColliderGroupType>(text, kBotColliderGroupTypeNames);
  }
};

}  // namespace rr
