/*
 * Holds the settings as one JSON object in memory, loaded by the constructor and read without
 * touching the disk. Changes rewrite the whole file at once, and getters fall back to the caller's
 * default when a key is missing or has another type.
 */
#include "engine/device/SettingsStore.h"

#include <cerrno>

#include <spdlog/spdlog.h>

#include "engine/device/FileIO.h"

namespace rr {

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
  ReadResult r = FileIO::ReadAll(path_);
  if (!r) {
    // A missing file is normal on a first start, so only other errors are logged.
    if (r.code != ENOENT) spdlog::warn("Settings: {}", r.error);
    return;
  }
  // The false turns exceptions off: broken text gives a discarded value, which is not an object
  // and ends in the warning.
  auto parsed = nlohmann::json::parse(r.bytes, nullptr, false);
  if (parsed.is_object()) values_ = std::move(parsed);
  else spdlog::warn("Settings: {} is not a JSON object, starting empty", path_);
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_number_float() ? it->get<float>() : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Changed();
}

void SettingsStore::SetFloat(const std::string& key, float value) {
  // A double is written with a decimal point even when whole, so 2 is saved as 2.0 and still
  // passes GetFloat's type check after a reload.
  values_[key] = static_cast<double>(value);
  Changed();
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  Changed();
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.contains(key); }

void SettingsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) Changed();
}

void SettingsStore::DeleteAll() {
  values_ = nlohmann::json::object();
  Changed();
}

bool SettingsStore::Save() {
  // Texts from outside may hold broken UTF-8; replace it rather than fail the whole file.
  std::string text = values_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  IoResult r = FileIO::AtomicReplace(path_, text);
  if (!r) spdlog::error("Settings: {}", r.error);
  return r.ok;
}

// The result is dropped: after a failed save the new value lives on in memory, and the next change
// writes the full set again.
void SettingsStore::Changed() { Save(); }

}  // namespace rr
