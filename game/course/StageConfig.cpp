/*
 * Turns configuration text into one section number per slot. Parse accepts or refuses the text as
 * a whole, the two Resolve overloads replace missing or unreadable input with the offline course,
 * and Fit wraps the numbers that are out of range. The result depends only on the input and the
 * slot sizes, so devices that agree on both show the same course.
 */
#include "game/course/StageConfig.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

namespace rr {

std::optional<StageConfig::Sections> StageConfig::Parse(const std::string& text) {
  Sections out{};
  size_t at = 0;
  for (int i = 0; i < kSlots; ++i) {
    // In "7|0|10" the bars at 1 and 3 give the pieces "7", "0" and "10", the last running to the
    // end of the text. In "1|2|3|9" the third piece stops at its bar and the 9 is not read.
    const size_t bar = text.find('|', at);
    if (i < kSlots - 1 && bar == std::string::npos) return std::nullopt;
    std::string_view piece(text.data() + at, (bar == std::string::npos ? text.size() : bar) - at);
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
    // from_chars accepts a minus sign but not a plus, so the plus is dropped first.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
    // The check on `end` refuses "3x", which would otherwise read as 3, and `ec` refuses a number
    // too large for an int.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    out[static_cast<size_t>(i)] = v;
    at = bar == std::string::npos ? text.size() : bar + 1;
  }
  return out;
}

std::string StageConfig::Text(const Sections& s) { return fmt::format("{}|{}|{}", s[0], s[1], s[2]); }

StageConfig::Choice StageConfig::Resolve(const PropertyValue* value, const Sections& slotSizes) {
  if (!value)
    return Fit(kOffline, slotSizes, {fmt::format("the room has no STAGE_CONFIG; racing {}", Text(kOffline))});
  if (const auto* text = std::get_if<std::string>(value)) return Resolve(*text, slotSizes);
  return Fit(kOffline, slotSizes, {fmt::format("the room's STAGE_CONFIG is not text; racing {}", Text(kOffline))});
}

StageConfig::Choice StageConfig::Resolve(const std::string& text, const Sections& slotSizes) {
  if (auto sections = Parse(text)) return Fit(*sections, slotSizes, {});
  return Fit(kOffline, slotSizes,
             {fmt::format("STAGE_CONFIG '{}' is not three section numbers joined by '|'; racing {}", text, Text(kOffline))});
}

StageConfig::Choice StageConfig::Fit(Sections wanted, const Sections& slotSizes, std::vector<std::string> warnings) {
  Choice c{wanted, std::move(warnings)};
  for (int i = 0; i < kSlots; ++i) {
    int& s = c.sections[static_cast<size_t>(i)];
    const int n = slotSizes[static_cast<size_t>(i)];
    // A size of 0 offers nothing to wrap into and would make the remainder below divide by zero.
    if (n <= 0 || (s >= 0 && s < n)) continue;
    // A C++ remainder keeps the sign of its left side, hence the second step. With n = 10, 12
    // gives 2, while -1 gives -1 and then 9.
    const int fitted = ((s % n) + n) % n;
    c.warnings.push_back(fmt::format("section {} is past the {} sections of slot {}; showing {}", s, n, i + 1, fitted));
    s = fitted;
  }
  return c;
}

}  // namespace rr
