#pragma once
// The race's small rules, kept apart from the components so they can be checked on their own:
// the starting grid, the clock text, the live place, the place text and the roster check.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace rr {

namespace RaceRules {

inline constexpr int kNumberOfPlayers = 10;  // racers per race
inline constexpr int kRaceTime = 120;        // s, race length
inline constexpr float kSlotSpacingX = 4;    // m between columns of the grid
inline constexpr float kSlotSpacingZ = 5;    // m between its two rows
inline constexpr int kMinRoster = 3;         // fewer racer objects than this: leave the race

// Offset of start slot `index` from the grid origin: the first half of the field stands in the
// first row, the rest one row further along the course.
Vector3 GridSlotOffset(int index, int numberOfPlayers = kNumberOfPlayers);

// The clock after `elapsedSeconds` whole seconds of a `raceTime` race ("1:59" at the start).
std::string ClockText(int elapsedSeconds, int raceTime = kRaceTime);
// What the clock shows before "GO!" ("2:00" for 120 s).
std::string ClockStartText(int raceTime = kRaceTime);
// Seconds left after `elapsedSeconds`; time is up at zero or below.
int LeftTime(int elapsedSeconds, int raceTime = kRaceTime);

// 1 + the number of other racers strictly further along the course than the local one, so a
// tie never pushes the local racer down.
int LivePlace(float localZ, const std::vector<float>& othersZ);

// "1st. Place!", "2nd. Place!", "3rd. Place!", then "4th. Place", "11th. Place", ...
std::string PlaceText(int place);

// Whether a scene holding `racerObjects` racers is too empty to race in.
inline bool RosterTooSmall(int racerObjects) { return racerObjects < kMinRoster; }

// Server times are 32-bit millisecond counters that wrap; `now` is at or past `target` when the
// signed distance from target to now is not negative.
bool ServerTimeReached(int32_t now, int32_t target);

}  // namespace RaceRules

}  // namespace rr
