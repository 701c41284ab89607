/*
 * Turns a countdown record into JSON text and back, and measures how much of its wait has gone by.
 * Parse rejects a record with a missing or impossible member as a whole, so PassedBy gets finite
 * clock values.
 */
#include "engine/rewards/CountdownRecord.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace rr {

namespace {
// Parse refuses any other number, so raising this makes TimedRewards start saved countdowns over
// with the full period.
constexpr int kVersion = 1;

std::optional<double> FiniteAt(const nlohmann::json& j, const char* key) {
  if (!j.contains(key) || !j[key].is_number()) return std::nullopt;
  double v = j[key].get<double>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}
}  // namespace

std::optional<CountdownRecord> CountdownRecord::Parse(const std::string& text) {
  // With exceptions off, malformed text gives a discarded value, which the is_object() test below
  // turns away.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || j.value("v", 0) != kVersion) return std::nullopt;
  auto remaining = FiniteAt(j, "remaining"), wall = FiniteAt(j, "wall"), boot = FiniteAt(j, "boot");
  if (!remaining || !wall || !boot || *remaining < 0 || *boot < 0) return std::nullopt;
  if (!j.contains("bootId") || !j["bootId"].is_string()) return std::nullopt;
  if (!j.contains("next") || !j["next"].is_number_integer() || j["next"].get<int>() < 0) return std::nullopt;
  CountdownRecord r;
  r.remaining = *remaining;
  r.at = {*wall, *boot, j["bootId"].get<std::string>()};
  r.next = j["next"].get<int>();
  return r;
}

std::string CountdownRecord::Text() const {
  nlohmann::json j = {{"v", kVersion}, {"remaining", remaining}, {"wall", at.wall},
                      {"boot", at.boot},  {"bootId", at.bootId},  {"next", next}};
  return j.dump();
}

double CountdownRecord::PassedBy(const ClockReading& now) const {
  bool known = !at.bootId.empty() && !now.bootId.empty();
  if (known && at.bootId == now.bootId && now.boot >= at.boot) return now.boot - at.boot;
  double wall = std::max(0.0, now.wall - at.wall);
  // A record taken at boot 5000 and read at boot 300 after a restart, with the wall clock set
  // back, still counts 300 s.
  if (known && at.bootId != now.bootId) return std::max(wall, now.boot);
  return wall;
}

}  // namespace rr
