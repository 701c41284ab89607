#pragma once
// Reading a room's stage configuration ("7|0|10": one section number per course slot) into
// sections that the slots really have, whatever the room holds. The room's creator always writes
// a good one, but a room made by another build, a hand-made test room or a course with fewer
// sections than the numbers reach must still give every device the same, playable course: a
// missing or unreadable text races the offline course 3|4|5, and a number past its slot's list
// wraps round it. Each such repair is named in a warning.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/NetPlayer.h"

namespace rr {

class StageConfig {
 public:
  static constexpr int kSlots = 3;
  using Sections = std::array<int, kSlots>;
  static constexpr Sections kOffline = {3, 4, 5};  // the course without a room

  struct Choice {
    Sections sections{};
    std::vector<std::string> warnings;  // what was repaired, for the log
  };

  // The first three "|"-separated pieces as decimal integers (spaces around a number and further
  // pieces are allowed), or nothing.
  static std::optional<Sections> Parse(const std::string& text);
  // The sections to show for the room's property (null when the room has none), given how many
  // sections each slot holds.
  static Choice Resolve(const PropertyValue* value, const Sections& slotSizes);
  static Choice Resolve(const std::string& text, const Sections& slotSizes);
  static std::string Text(const Sections& sections);

 private:
  static Choice Fit(Sections wanted, const Sections& slotSizes, std::vector<std::string> warnings);
};

}  // namespace rr
