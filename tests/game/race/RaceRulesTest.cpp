// The race's small rules, each as a table.
#include <gtest/gtest.h>

#include <climits>

#include "game/race/RaceRules.h"

namespace rr {
namespace {

// A slot's offset is 4 in x per column and 5 in z per row, with five columns to a row. Index 6 is
// the second column of the second row, so it gives (4, 0, 5).
TEST(RaceRules, GridSlotsFillTwoRowsOfFive) {
  struct Case {
    int index;
    Vector3 offset;
  };
  for (Case c : {Case{0, {0, 0, 0}}, Case{1, {4, 0, 0}}, Case{4, {16, 0, 0}}, Case{5, {0, 0, 5}},
                 Case{6, {4, 0, 5}}, Case{9, {16, 0, 5}}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(RaceRules::GridSlotOffset(c.index), c.offset);
  }
}

// The text runs one second behind LeftTime: at 50 s elapsed 70 s are left, but the clock reads
// "1:09". At 119 s it already shows "0:00" with one second to go.
TEST(RaceRules, ClockTextCountsDownFromOneFiftyNine) {
  struct Case {
    int elapsed;
    const char* text;
    int left;
  };
  for (Case c : {Case{0, "1:59", 120}, Case{9, "1:50", 111}, Case{50, "1:09", 70}, Case{51, "1:08", 69},
                 Case{59, "1:00", 61}, Case{60, "0:59", 60}, Case{61, "0:58", 59}, Case{110, "0:09", 10},
                 Case{119, "0:00", 1}, Case{120, "0:59", 0}}) {
    SCOPED_TRACE(c.elapsed);
    EXPECT_EQ(RaceRules::ClockText(c.elapsed), c.text);
    EXPECT_EQ(RaceRules::LeftTime(c.elapsed), c.left);
  }
  // At 120 s the race is over before the clock would wrap; the controller writes "0:00" then.
  EXPECT_EQ(RaceRules::ClockStartText(), "2:00");
}

// Every racer strictly ahead adds one to a base of 1, so an empty list gives first place and nine
// racers ahead of -5 give tenth.
TEST(RaceRules, LivePlaceIsOnePlusThoseStrictlyAhead) {
  struct Case {
    float local;
    std::vector<float> others;
    int place;
  };
  const Case cases[] = {
      {0, {}, 1},
      {10, {10, 10}, 1},  // ties count in the local racer's favour
      {10, {10, 10.01f, 9}, 2},
      {-5, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(RaceRules::LivePlace(c.local, c.others), c.place);
}

// The exclamation mark stops after third place, and 11 takes "th" although it ends in 1.
TEST(RaceRules, PlaceTextHasOrdinalsAndCheersOnlyTheFirstThree) {
  struct Case {
    int place;
    const char* text;
  };
  for (Case c : {Case{1, "1st. Place!"}, Case{2, "2nd. Place!"}, Case{3, "3rd. Place!"}, Case{4, "4th. Place"},
                 Case{10, "10th. Place"}, Case{11, "11th. Place"}})
    EXPECT_EQ(RaceRules::PlaceText(c.place), c.text);
}

TEST(RaceRules, RosterOfTwoOrFewerIsTooSmall) {
  for (int n : {0, 1, 2}) EXPECT_TRUE(RaceRules::RosterTooSmall(n)) << n;
  for (int n : {3, 10}) EXPECT_FALSE(RaceRules::RosterTooSmall(n)) << n;
}

// The test must follow the wrapped distance, not plain order. From INT32_MAX - 10 to INT32_MIN +
// 100 is 111 ms ahead, so the start is not reached, though now is the larger number. In the last
// case now is 11 ms past the target while being far smaller.
TEST(RaceRules, ServerTimeReachedSurvivesTheWrapOfTheMillisecondClock) {
  struct Case {
    int32_t now, target;
    bool reached;
  };
  const Case cases[] = {
      {999, 1000, false},
      {1000, 1000, true},
      {INT32_MAX - 10, INT32_MIN + 100, false},  // the start time wrapped past the top
      {INT32_MIN + 100, INT32_MIN + 100, true},
      {INT32_MIN + 5, INT32_MAX - 5, true},  // now wrapped, target just before
  };
  for (const Case& c : cases) EXPECT_EQ(RaceRules::ServerTimeReached(c.now, c.target), c.reached) << c.now;
}

}  // namespace
}  // namespace rr
