/*
 * Pure arithmetic for the race: each function works from its arguments and the header's constants
 * and keeps no state, so results depend on nothing in the scene.
 */
#include "game/race/RaceRules.h"

#include <algorithm>
#include <cstdint>

namespace rr::RaceRules {

// With 10 players, slot 7 has half = 5, so column 2 in row 1: 8 m across and 5 m along. For an odd
// field the division rounds down, which puts the extra racer in the second row.
Vector3 GridSlotOffset(int index, int numberOfPlayers) {
  const int half = numberOfPlayers / 2;
  const int column = index < half ? index : index - half;
  const int row = index < half ? 0 : 1;
  return {kSlotSpacingX * static_cast<float>(column), 0, kSlotSpacingZ * static_cast<float>(row)};
}

// At 61 s of a 120 s race, m = 2 - 1 - 1 = 0 and s = 59 - 1 = 58, giving "0:58".
std::string ClockText(int elapsedSeconds, int raceTime) {
  const int seconds = elapsedSeconds % 60;
  const int minutes = elapsedSeconds / 60;
  const int m = std::max(0, raceTime / 60 - minutes - 1);
  const int s = 59 - seconds;
  return std::to_string(m) + ":" + (s <= 9 ? "0" : "") + std::to_string(s);
}

std::string ClockStartText(int raceTime) { return std::to_string(raceTime / 60) + ":00"; }

int LeftTime(int elapsedSeconds, int raceTime) {
  const int seconds = elapsedSeconds % 60;
  const int minutes = elapsedSeconds / 60;
  return raceTime - 60 * minutes - seconds;
}

int LivePlace(float localZ, const std::vector<float>& othersZ) {
  return 1 + static_cast<int>(std::count_if(othersZ.begin(), othersZ.end(), [&](float z) { return z > localZ; }));
}

std::string PlaceText(int place) {
  const std::string n = std::to_string(place);
  switch (place) {
    case 1: return n + "st. Place!";
    case 2: return n + "nd. Place!";
    case 3: return n + "rd. Place!";
    default: return n + "th. Place";
  }
}

// The subtraction is unsigned because signed overflow is undefined. With target 2147483647 and now
// one tick later, wrapped to -2147483648, diff is 1 and the time counts as reached.
bool ServerTimeReached(int32_t now, int32_t target) {
  const auto diff = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(target));
  return diff >= 0;
}

}  // namespace rr::RaceRules
