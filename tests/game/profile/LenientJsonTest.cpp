// What the lenient reader makes of files the strict grammar rejects.
#include <gtest/gtest.h>

#include <cfloat>

#include "game/profile/LenientJson.h"

namespace rr {
namespace {

using OrderedJson = LenientJson::OrderedJson;

// Builds UTF-16 text with its byte order mark; "A" becomes FF FE 41 00, or FE FF 00 41 when
// big-endian. Only ASCII input works, since the high byte is written as zero. The zeros are
// appended one at a time because a literal holding them would end at the first.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) {
    if (bigEndian) out += '\0';
    out += c;
    if (!bigEndian) out += '\0';
  }
  return out;
}

TEST(LenientJson, ReadsWhatCanBeRead) {
  struct Case {
    const char* name;
    std::string text;
    const char* value;  // JSON of what is read
    bool complete;
  };
  // A number past the range of double becomes the largest finite one with its sign kept. In a cut
  // text, a key without a value is dropped: the half-written "spe" leaves Biker as an empty
  // object, and "stars" vanishes.
  const std::vector<Case> cases = {
      {"trailing commas", R"({"coins":5,"a":[1,2,],})", R"({"coins":5,"a":[1,2]})", true},
      {"comments", "// mine\n{\"coins\":5 /* hand-edited */, \"s\":\"//no\"}", R"({"coins":5,"s":"//no"})", true},
      {"broken UTF-8", "{\"playerNick\":\"A\xff\xc3(B\"}", "{\"playerNick\":\"A\xEF\xBF\xBD\xEF\xBF\xBD(B\"}", true},
      {"UTF-16 little-endian", Utf16(R"({"coins":7,"n":"Ana"})", false), R"({"coins":7,"n":"Ana"})", true},
      {"UTF-16 big-endian", Utf16(R"({"coins":7})", true), R"({"coins":7})", true},
      {"raw control character", "{\"n\":\"a\tb\"}", R"({"n":"a\tb"})", true},
      {"overflowing numbers", R"({"coins":1e400,"x":{"y":[-1e400,2]}})",
       R"({"coins":1.7976931348623157e308,"x":{"y":[-1.7976931348623157e308,2]}})", true},
      {"cut short", R"({"coins":12,"stars":3,"mySkins":{"Hobo":{"unlocked":true},"Biker":{"spe)",
       R"({"coins":12,"stars":3,"mySkins":{"Hobo":{"unlocked":true},"Biker":{}}})", false},
      {"cut after a key", R"({"coins":12,"stars":)", R"({"coins":12})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LenientJson::Result r = LenientJson::Parse(c.text);
    // A repaired text counts as read but not strict, and keeps the error and the repairs even when
    // nothing was lost; `complete` turns false only for the two cut texts.
    EXPECT_TRUE(r.read);
    EXPECT_FALSE(r.strict);
    EXPECT_NE(r.error, "");
    EXPECT_FALSE(r.repairs.empty());
    EXPECT_EQ(r.complete, c.complete);
    EXPECT_EQ(r.value, OrderedJson::parse(c.value));
  }
  // Non-ASCII text in valid UTF-8 and a leading UTF-8 byte order mark both count as strict, with
  // no repair listed.
  for (const char* fine : {R"({"coins":1,"text":"é"})", "\xEF\xBB\xBF{\"coins\":1}"}) {
    LenientJson::Result r = LenientJson::Parse(fine);
    EXPECT_TRUE(r.strict && r.complete) << fine;
    EXPECT_TRUE(r.repairs.empty()) << fine;
    EXPECT_EQ(r.value["coins"], 1) << fine;
  }
  EXPECT_FALSE(LenientJson::Parse("").read);
  EXPECT_FALSE(LenientJson::Parse("garbage").read);
}

// Values nested far too deep are kept as null past the limit, so writing them back cannot run
// out of stack; what sits beside them stays.
TEST(LenientJson, NestingPastTheLimitBecomesNull) {
  // The brackets are balanced, so depth alone makes this text not strict, and it still counts as
  // complete.
  const std::string deep = R"({"coins":3,"deep":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  LenientJson::Result r = LenientJson::Parse(deep);
  ASSERT_TRUE(r.read);
  EXPECT_FALSE(r.strict);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.value["coins"], 3);
  // Counting starts at 1 for the root object and adds one per non-empty array, so
  // {"deep":[[null]]} would give 3.
  int depth = 1;
  for (const OrderedJson* v = &r.value["deep"]; v->is_array() && !v->empty(); v = &(*v)[0]) ++depth;
  EXPECT_EQ(depth, LenientJson::kMaxDepth);
  EXPECT_FALSE(r.value.dump().empty());
}

}  // namespace
}  // namespace rr
