#pragma once
// Where combat asks for its visual effects: knock-down stars over a racer that goes down, and a
// burst where a punch lands. The effects system plugs a player in; until then nothing is shown.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace rr {

struct CombatEffects {
  static constexpr const char* kKnockDown = "KnockDownStars";
  static constexpr const char* kPunchLanded = "PunchBurst";

  // Plays the named effect at a world position; empty: no effects.
  static inline std::function<void(const std::string& effect, const Vector3& at)> player;

  static void Play(const std::string& effect, const Vector3& at) {
    if (player) player(effect, at);
  }
};

}  // namespace rr
