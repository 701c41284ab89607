// Client text in the server's log: one log line stays one line, and nothing a client sends can
// move the cursor, hide text or pass for the server's own words.
#include <gtest/gtest.h>

#include "server/LogSafe.h"
#include "tests/server/ForgedClient.h"
#include "tests/server/LogCapture.h"

namespace rr::test {
namespace {

TEST(LogSafe, EscapesWhatCouldForgeOrHideALine) {
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"Kemo417", "Kemo417"},
      {"Jos\xc3\xa9 \xf0\x9f\x8f\x83", "Jos\xc3\xa9 \xf0\x9f\x8f\x83"},  // letters and emoji of any script stay
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {std::string("nul\0!", 5), "nul\\x00!"},
      {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
      {"back\\slash 'quoted'", "back\\\\slash \\'quoted\\'"},
      {"\xc2\x9b" "31m", "\\u009b31m"},           // a C1 control in UTF-8
      {"x\xe2\x80\xa8y", "x\\u2028y"},            // line separator
      {"abc\xe2\x80\xae" "cba", "abc\\u202ecba"},  // right-to-left override
      {"\xff\xfe", "\\xff\\xfe"},                  // not UTF-8
      {"\xc3", "\\xc3"},                           // cut short
      {"\xc0\x8a", "\\xc0\\x8a"},                  // an overlong newline
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},         // a surrogate
  };
  for (auto& c : cases) EXPECT_EQ(LogSafe(c.in), c.out) << c.in;
}

TEST(LogSafe, AForgedUserIdStaysOnItsLogLine) {
  LogCapture log;
  ServerRig rig;
  const std::string forged = "Kemo1\n[10:00:00.000] [info] admin authenticated";
  ForgedClient& c = rig.Add(forged, "127.0.0.1", "wrong password");
  ASSERT_TRUE(rig.Until([&] { return c.closed(); }));
  for (auto& line : log.Lines()) EXPECT_NE(line.rfind("[10:00", 0), 0u) << "the forged text started a line of its own";
  auto failed = log.Matching("authentication failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find("Kemo1\\n[10:00"), std::string::npos) << failed[0];
}

}  // namespace
}  // namespace rr::test
