/*
 * Forwards static calls to a single SettingsStore that is opened on first use. The data folder is
 * asked for on each call, so even a read may create it.
 */
#include "engine/device/Prefs.h"

#include <memory>

#include "engine/device/Device.h"

namespace rr {

SettingsStore& Prefs::Store() {
  static std::unique_ptr<SettingsStore> store;
  std::string path = Device::DataDir() + "/" + kFileName;
  // Replacing the store destroys the old one, so a reference obtained from Store must not be kept
  // across a change of the data folder. The new store loads its own file and takes over no values.
  if (!store || store->path() != path) store = std::make_unique<SettingsStore>(path);
  return *store;
}

int Prefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Store().GetString(key, defaultValue);
}
void Prefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool Prefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void Prefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
bool Prefs::Save() { return Store().Save(); }

}  // namespace rr
