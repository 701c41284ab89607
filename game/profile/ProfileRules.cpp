/*
 * Reads loosely typed JSON values as int, bool or text. Member supplies the value or a shared
 * null, and the converters test its stored type and fall back to 0, false or no text. A number
 * held in a text goes through ParseNumber, and doubles go through Clamp32 before they become an
 * int.
 */
#include "game/profile/ProfileRules.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace rr {

namespace {

int Clamp32(double d) {
  if (!std::isfinite(d)) return 0;
  d = std::trunc(d);
  // The range is checked before the cast, because converting an out-of-range double to int is
  // undefined. 1e12 becomes 2147483647, and -2.7 becomes -2.
  if (d >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (d <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int>(d);
}

std::optional<double> ParseNumber(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  // std::from_chars takes no leading plus sign, so it is dropped first: " +7 " reads as 7.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double d = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  // The whole text has to be used up: "12px" is no number, and neither are "inf" and "1e999".
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

bool IsFalseText(std::string_view s) {
  if (s.size() != 5) return false;
  constexpr std::string_view kFalse = "false";
  // Setting bit 0x20 turns an ASCII capital into its small letter, so "FALSE" and "False" match
  // too.
  for (size_t i = 0; i < 5; ++i)
    if ((s[i] | 0x20) != kFalse[i]) return false;
  return true;
}

}  // namespace

const OrderedJson& ProfileRules::Member(const OrderedJson& object, const std::string& key) {
  // Static, so the returned reference stays valid after the call.
  static const OrderedJson kNull;
  if (!object.is_object()) return kNull;
  auto it = object.find(key);
  return it == object.end() ? kNull : *it;
}

int ProfileRules::Int(const OrderedJson& v) {
  if (v.is_number_integer()) {
    // Unsigned values are read as uint64_t, since one above the int64_t range would not survive a
    // signed read.
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      return u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                              : static_cast<int>(u);
    }
    auto i = v.get<int64_t>();
    if (i > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (i < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(i);
  }
  if (v.is_number_float()) return Clamp32(v.get<double>());
  if (v.is_string())
    if (auto d = ParseNumber(v.get_ref<const std::string&>())) return Clamp32(*d);
  return 0;
}

bool ProfileRules::Bool(const OrderedJson& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return true;  // a number's text is never "false"
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    return !s.empty() && !IsFalseText(s);
  }
  return false;
}

std::optional<std::string> ProfileRules::Text(const OrderedJson& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number() || v.is_boolean()) return v.dump();
  return std::nullopt;
}

}  // namespace rr
