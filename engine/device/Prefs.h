#pragma once
// The game's settings store: the SettingsStore in "settings.json" of the data folder. Follows a
// change of the data folder (the store is reopened there on the next call).
#include <string>

#include "engine/device/SettingsStore.h"

namespace rr {

class Prefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static bool Save();

  static SettingsStore& Store();
  static constexpr const char* kFileName = "settings.json";
};

}  // namespace rr
