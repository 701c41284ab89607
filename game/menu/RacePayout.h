#pragma once
// What a finished race pays by place p (1 to 10) at level L, every division dropping the
// remainder: coins = base / p (100, 50, 33, ... 10 with the base of 100), stars = 4 − p for the
// first three, experience = L × 10 / p. Any other place (−1 after time up or leaving) pays
// nothing and has no results popup.
#include "game/race/RaceRules.h"

namespace rr {

struct RacePayout {
  int coins = 0, stars = 0, exp = 0;

  static constexpr bool Pays(int place) { return place >= 1 && place <= RaceRules::kNumberOfPlayers; }
  static constexpr int Coins(int base, int place) { return Pays(place) ? base / place : 0; }
  static constexpr int Stars(int place) { return Pays(place) && place <= 3 ? 4 - place : 0; }
  static constexpr int Exp(int level, int place) { return Pays(place) ? level * 10 / place : 0; }
};

}  // namespace rr
