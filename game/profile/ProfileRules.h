#pragma once
// How profile values are read from JSON, so that hand-edited and older save files load the same
// way everywhere. A missing member reads like null: pass Member(object, key).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace rr {

using OrderedJson = nlohmann::ordered_json;

struct ProfileRules {
  // The member `key` of `object`, or null when `object` is not an object or has no such member.
  static const OrderedJson& Member(const OrderedJson& object, const std::string& key);
  // A number truncated toward zero (clamped to 32 bits); a text that parses as a number counts as
  // that number; anything else 0.
  static int Int(const OrderedJson& v);
  // true/false as written; a text or number is true unless its text is "false" in any letter
  // case, or empty; null, objects and arrays are false.
  static bool Bool(const OrderedJson& v);
  // The string; a number or boolean as its JSON text; anything else no text.
  static std::optional<std::string> Text(const OrderedJson& v);
};

}  // namespace rr
