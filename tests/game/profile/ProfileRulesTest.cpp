/*
 * Pins down how loosely typed JSON values read as an integer, a flag or a text. A table gives the
 * three expected readings of each value, and one loop stores the value under a key, fetches it
 * through Member and compares all three. A second test covers Member on values that are not
 * objects.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/profile/ProfileRules.h"

namespace rr {
namespace {

// How one JSON value reads as an integer, a flag and a text. "missing" stands for an absent key.
struct Case {
  const char* json;
  int asInt;
  bool asBool;
  std::optional<std::string> asText;
};

// Numbers outside the int range clamp to its ends. A string counts as a number only if all of it
// is one, spaces aside, so "12abc" reads 0 while "1e3" reads 1000. A string is false only when
// empty or equal to "false" in any letter case; "0" and "false " are true.
const Case kCases[] = {
    {"7", 7, true, "7"},
    {"0", 0, true, "0"},  // a number reads true whatever its value
    {"-4", -4, true, "-4"},
    {"5.9", 5, true, "5.9"},
    {"-5.9", -5, true, "-5.9"},  // truncated toward zero
    {"1e20", INT_MAX, true, "1e+20"},
    {"-1e20", INT_MIN, true, "-1e+20"},
    {"4294967296", INT_MAX, true, "4294967296"},
    {"\"12\"", 12, true, "12"},
    {"\" 12.7 \"", 12, true, " 12.7 "},
    {"\"-3.5\"", -3, true, "-3.5"},
    {"\"1e3\"", 1000, true, "1e3"},
    {"\"0x10\"", 0, true, "0x10"},
    {"\"12abc\"", 0, true, "12abc"},
    {"\"nan\"", 0, true, "nan"},
    {"\"\"", 0, false, ""},
    {"\"true\"", 0, true, "true"},
    {"\"false\"", 0, false, "false"},
    {"\"FaLsE\"", 0, false, "FaLsE"},
    {"\"false \"", 0, true, "false "},
    {"\"0\"", 0, true, "0"},
    {"true", 0, true, "true"},
    {"false", 0, false, "false"},
    {"null", 0, false, std::nullopt},
    {"{}", 0, false, std::nullopt},
    {"{\"unlocked\":true}", 0, false, std::nullopt},
    {"[1]", 0, false, std::nullopt},
    {"missing", 0, false, std::nullopt},
};

TEST(ProfileRules, ReadingTable) {
  for (const Case& c : kCases) {
    OrderedJson object = OrderedJson::object();
    // The word is a marker, not JSON, so it must not reach the parser. Leaving the key out makes
    // Member return a null value, which reads as 0, false and no text.
    if (std::string(c.json) != "missing") object["v"] = OrderedJson::parse(c.json);
    const OrderedJson& v = ProfileRules::Member(object, "v");
    EXPECT_EQ(ProfileRules::Int(v), c.asInt) << c.json;
    EXPECT_EQ(ProfileRules::Bool(v), c.asBool) << c.json;
    EXPECT_EQ(ProfileRules::Text(v), c.asText) << c.json;
  }
}

TEST(ProfileRules, MemberOfANonObjectIsNull) {
  for (const char* json : {"null", "[1,2]", "3", "\"v\"", "true"})
    EXPECT_TRUE(ProfileRules::Member(OrderedJson::parse(json), "v").is_null()) << json;
}

}  // namespace
}  // namespace rr
