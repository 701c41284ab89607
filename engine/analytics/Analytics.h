#pragma once
// Named game events with key/value data. Each event is appended as one JSON line
//   {"event":"race_result","time":"2024-06-11T10:00:00.123Z","data":{"place":3}}
// to "analytics.jsonl" in the data folder, handed to the sink if one is set, and kept among the
// recent events for tests and the development overlay.
#include <deque>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace rr {

struct AnalyticsEvent {
  std::string name;
  std::string time;             // UTC, ISO 8601 with milliseconds
  nlohmann::ordered_json data;  // an object
};

class Analytics {
 public:
  using Sink = std::function<void(const AnalyticsEvent&)>;
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr size_t kRecentCount = 64;

  // `data` is an object: Analytics::LogEvent("race_event", {{"type", "fall"}}).
  static void LogEvent(const std::string& name, const nlohmann::ordered_json& data = nlohmann::ordered_json::object());

  static void SetSink(Sink sink);
  static const std::deque<AnalyticsEvent>& Recent();
  static void ClearRecent();
  // Off: events still reach the sink and the recent list, but no file is written.
  static void SetFileEnabled(bool on);
  // The JSON line written for an event (without the line break).
  static std::string Line(const AnalyticsEvent& e);
};

}  // namespace rr
