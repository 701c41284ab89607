/*
 * Stamps each named event with the UTC time and passes it along a fixed path: a JSON line appended
 * to the data folder's file, then the sink, then a bounded list of recent events. One
 * function-local static holds the sink, the list and the file switch for the whole process.
 */
#include "engine/analytics/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/device/Device.h"

namespace rr {

namespace {

struct State {
  Analytics::Sink sink;
  std::deque<AnalyticsEvent> recent;
  bool fileEnabled = true;
};

State& state() {
  static State s;
  return s;
}

std::string NowText() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  ::gmtime_r(&secs, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  // Pads the milliseconds to three digits, so 7 ms gives ".007Z".
  return fmt::format("{}.{:03}Z", buf, ms);
}

void Append(const std::string& line) {
  std::string path = Device::DataDir() + "/" + Analytics::kFileName;
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    spdlog::warn("Analytics: cannot open {}: {}", path, std::strerror(errno));
    return;
  }
  // One write per line: with O_APPEND two processes sharing the folder never interleave inside it.
  std::string out = line + "\n";
  ssize_t n;
  do n = ::write(fd, out.data(), out.size());
  while (n < 0 && errno == EINTR);
  // A short count is only reported: writing the rest separately could put it after another
  // process's line.
  if (n != static_cast<ssize_t>(out.size())) spdlog::warn("Analytics: cannot write {}", path);
  ::close(fd);
}

}  // namespace

std::string Analytics::Line(const AnalyticsEvent& e) {
  nlohmann::ordered_json j;
  j["event"] = e.name;
  j["time"] = e.time;
  j["data"] = e.data;
  // Invalid UTF-8 is replaced, since the default handler would throw out of LogEvent.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Analytics::LogEvent(const std::string& name, const nlohmann::ordered_json& data) {
  State& s = state();
  AnalyticsEvent e{name, NowText(), data.is_object() ? data : nlohmann::ordered_json::object()};
  // A bare value is wrapped: 5 becomes {"value":5}, while null leaves an empty object.
  if (!data.is_object() && !data.is_null()) e.data["value"] = data;
  if (s.fileEnabled) Append(Line(e));
  if (s.sink) s.sink(e);
  // Moves the event away, so it must follow the file and sink steps that read it.
  s.recent.push_back(std::move(e));
  while (s.recent.size() > kRecentCount) s.recent.pop_front();
}

void Analytics::SetSink(Sink sink) { state().sink = std::move(sink); }
const std::deque<AnalyticsEvent>& Analytics::Recent() { return state().recent; }
void Analytics::ClearRecent() { state().recent.clear(); }
void Analytics::SetFileEnabled(bool on) { state().fileEnabled = on; }

}  // namespace rr
