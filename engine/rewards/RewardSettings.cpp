/*
 * Reads the reward timers from the settings asset on the first lookup and keeps them in one static
 * table that Find, SetForTests and Reload share. A timer without a usable period is logged and
 * left out, while a bad member of a gift just falls back to its default.
 */
#include "engine/rewards/RewardSettings.h"

#include <cmath>
#include <cstdio>
#include <map>

#include <spdlog/spdlog.h>

#include "engine/core/Assets.h"

namespace rr {

namespace {
struct Loaded {
  bool read = false;
  std::map<std::string, TimerSettings> timers;
};
Loaded& loaded() {
  static Loaded l;
  return l;
}
}  // namespace

std::optional<double> RewardSettings::ParsePeriod(const nlohmann::json& j) {
  if (j.is_number()) {
    double v = j.get<double>();
    return std::isfinite(v) && v > 0 ? std::optional(v) : std::nullopt;
  }
  if (!j.is_string()) return std::nullopt;
  const std::string s = j.get<std::string>();
  unsigned h = 0, m = 0, sec = 0;
  int used = 0;
  // %n stores how many characters were read and is not counted in the result, so comparing it with
  // the size rejects trailing text. "04:00:00" reads 8 of 8 characters and gives 14400 s;
  // "04:00:00x" reads 8 of 9 and is refused.
  if (std::sscanf(s.c_str(), "%u:%2u:%2u%n", &h, &m, &sec, &used) != 3 || used != int(s.size()) || m > 59 || sec > 59)
    return std::nullopt;
  double v = h * 3600.0 + m * 60.0 + sec;
  return v > 0 ? std::optional(v) : std::nullopt;
}

std::optional<TimerSettings> RewardSettings::ParseTimer(const nlohmann::json& j) {
  if (!j.is_object() || !j.contains("period")) return std::nullopt;
  auto period = ParsePeriod(j["period"]);
  if (!period) return std::nullopt;
  TimerSettings t;
  t.period = *period;
  t.readyAtFirstStart = j.value("readyAtFirstStart", false);
  if (j.contains("rewards") && j["rewards"].is_array())
    for (auto& r : j["rewards"]) {
      if (!r.is_object()) continue;
      TimedReward tr;
      // A mistyped member leaves the gift in the list, so the indexes of the gifts after it don't
      // shift; an entry that is no object is dropped and does shift them.
      tr.unit = r.contains("unit") && r["unit"].is_string() ? r["unit"].get<std::string>() : "";
      tr.amount = r.contains("amount") && r["amount"].is_number_integer() ? r["amount"].get<int>() : 0;
      tr.sprite = r.contains("sprite") && r["sprite"].is_string() ? r["sprite"].get<std::string>() : "";
      t.rewards.push_back(std::move(tr));
    }
  return t;
}

const TimerSettings* RewardSettings::Find(const std::string& timerId) {
  auto& l = loaded();
  if (!l.read) {
    // Set before the read, so a missing or malformed file is not read again on every lookup.
    l.read = true;
    auto j = Assets::ReadJson(kAssetPath);
    if (j.is_object())
      for (auto& [id, entry] : j.items()) {
        if (auto t = ParseTimer(entry)) l.timers.emplace(id, std::move(*t));
        else spdlog::error("Rewards: the timer '{}' in {} has no usable period", id, kAssetPath);
      }
  }
  auto it = l.timers.find(timerId);
  // The pointer goes into the map: adding other timers leaves it valid, but Reload destroys what
  // it points to.
  return it == l.timers.end() ? nullptr : &it->second;
}

void RewardSettings::SetForTests(const std::string& timerId, TimerSettings settings) {
  Find(timerId);  // read the file first, so it does not replace this later
  loaded().timers[timerId] = std::move(settings);
}

void RewardSettings::Reload() { loaded() = {}; }

}  // namespace rr
