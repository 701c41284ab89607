#pragma once
// A small key-value store of ints, floats and texts kept as one JSON object in a file. Every change
// is written through at once with an atomic replace, so a kill never loses or breaks the file.
// A value asked for as the wrong kind reads as the caller's default.
#include <string>

#include <nlohmann/json.hpp>

namespace rr {

class SettingsStore {
 public:
  // Reads the file if it exists; a missing or broken file starts an empty store.
  explicit SettingsStore(std::string path);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the store now; false (and a log line) if the file cannot be written. The values stay
  // in memory either way.
  bool Save();
  const std::string& path() const { return path_; }

 private:
  void Changed();

  std::string path_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace rr
