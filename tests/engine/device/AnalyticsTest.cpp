/*
 * Checks that a logged event goes three ways: as a line of JSON into a file in the data folder, to
 * a sink callback if one is set, and into a list of recent events with a fixed limit. The logger's
 * state is static and outlives a test. SetUp therefore points the data folder at a temporary one
 * and clears the list, and TearDown resets the sink, the file switch and the folder.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/analytics/Analytics.h"
#include "engine/device/Device.h"
#include "tests/engine/device/TempFolder.h"

namespace rr {
namespace {

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Device::SetDataDir(dir.path());
    Analytics::ClearRecent();
  }
  void TearDown() override {
    // The sink set by a test holds references to that test's local variables, so it must be gone
    // before another event is logged.
    Analytics::SetSink(nullptr);
    Analytics::SetFileEnabled(true);
    Device::SetDataDir("");
  }
  std::vector<nlohmann::json> FileLines() {
    std::vector<nlohmann::json> out;
    std::istringstream in(test::TempFolder::Read(dir / Analytics::kFileName));
    // Each line is parsed by itself, so an event spread over several lines or a broken line throws
    // and fails the test.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // Members are destroyed after TearDown, so the folder object is still there while the logger is
  // being reset.
  test::TempFolder dir;
};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesAndReachTheSink) {
  std::vector<std::string> seen;
  Analytics::SetSink([&](const AnalyticsEvent& e) { seen.push_back(e.name); });
  Analytics::LogEvent("race_result", {{"place", 3}});
  Analytics::LogEvent("purchase_skin", {{"skin_name", "Hobo"}});
  Analytics::LogEvent("level_complete");

  auto lines = FileLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "race_result");
  EXPECT_EQ(lines[0]["data"], nlohmann::json({{"place", 3}}));
  EXPECT_EQ(lines[1]["data"]["skin_name"], "Hobo");
  // An event logged without data still gets an object here and not null, so readers of the file
  // can treat all lines alike.
  EXPECT_TRUE(lines[2]["data"].is_object());
  const std::string time = lines[0]["time"];
  EXPECT_EQ(time.size(), 24u) << time;  // 2024-06-11T10:00:00.123Z
  EXPECT_EQ(time.back(), 'Z');

  EXPECT_EQ(seen, (std::vector<std::string>{"race_result", "purchase_skin", "level_complete"}));
  ASSERT_EQ(Analytics::Recent().size(), 3u);
  EXPECT_EQ(Analytics::Recent()[0].data["place"], 3);
}

TEST_F(AnalyticsTest, RecentKeepsTheLatestAndTheFileCanBeSwitchedOff) {
  Analytics::SetFileEnabled(false);
  // Five more events than the list holds push out n = 0 to 4, so the oldest one left is 5 and the
  // newest is kRecentCount + 4.
  for (size_t i = 0; i < Analytics::kRecentCount + 5; ++i)
    Analytics::LogEvent("race_event", {{"type", "fall"}, {"n", i}});
  EXPECT_FALSE(std::filesystem::exists(dir / Analytics::kFileName));
  ASSERT_EQ(Analytics::Recent().size(), Analytics::kRecentCount);
  EXPECT_EQ(Analytics::Recent().front().data["n"], 5);
  EXPECT_EQ(Analytics::Recent().back().data["n"], Analytics::kRecentCount + 4);
}

}  // namespace
}  // namespace rr
