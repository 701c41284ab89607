/*
 * Maps exact, case-sensitive names to text enum values; any other string gives nullopt.
 */
#include "engine/ui/Text.h"

#include <array>

namespace rr {

std::optional<TextAnchor> EnumNames<TextAnchor>::Parse(const std::string& s) {
  // Must keep TextAnchor's declaration order, because the index is cast to the enum: "MiddleLeft"
  // at 3 becomes value 3.
  static const std::array<const char*, 9> names = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                                   "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  for (size_t i = 0; i < names.size(); ++i)
    if (s == names[i]) return static_cast<TextAnchor>(i);
  return std::nullopt;
}

std::optional<TextFont> EnumNames<TextFont>::Parse(const std::string& s) {
  if (s == "Body") return TextFont::Body;
  if (s == "Display") return TextFont::Display;
  return std::nullopt;
}

}  // namespace rr
