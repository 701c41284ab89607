#pragma once
// The app's reward timers, from assets/settings/rewards.json, by timer id:
//   { "TimedGift": { "period": "04:00:00", "readyAtFirstStart": true,
//                    "rewards": [ { "unit": "Coins", "amount": 150, "sprite": "Images/coin" } ] } }
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rr {

// One gift of a timer's list: what it is called (and credited as), how much, its picture.
struct TimedReward {
  std::string unit;
  int amount = 0;
  std::string sprite;  // asset path
};

struct TimerSettings {
  double period = 0;               // s between two claims
  bool readyAtFirstStart = false;  // a fresh install may claim at once
  std::vector<TimedReward> rewards;
};

class RewardSettings {
 public:
  // "HH:MM:SS" (hours may run past 24) or a number of seconds; nothing for anything else.
  static std::optional<double> ParsePeriod(const nlohmann::json& j);
  static std::optional<TimerSettings> ParseTimer(const nlohmann::json& j);
  // Null when the settings have no usable timer by that id.
  static const TimerSettings* Find(const std::string& timerId);
  static void SetForTests(const std::string& timerId, TimerSettings settings);
  static void Reload();  // drops the tests' timers and reads the file again on next use
  static constexpr const char* kAssetPath = "settings/rewards.json";
};

}  // namespace rr
