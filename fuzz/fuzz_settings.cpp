// Any bytes as the game's settings files, against every reader of them: the device's settings
// store (with a write and a read-back on top), the physics settings, the advertising settings, the
// reward timers, the remote switches and the UI skin. A deployment or a player edits these by
// hand; a wrong value must cost that value, not the game. A crash, a sanitizer report or a store
// that does not read back what it wrote is a find.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ads/AdSettings.h"
#include "engine/core/Assets.h"
#include "engine/device/SettingsStore.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/rewards/RewardSettings.h"
#include "engine/ui/UiSkin.h"
#include "fuzz/FuzzSetup.h"
#include "game/menu/RemoteVariables.h"

using namespace rr;
namespace fs = std::filesystem;

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

const fs::path& AssetFolder() {
  static const fs::path root = [] {
    fs::path r = fs::path(fuzz::Setup()) / "assets";
    fs::create_directories(r / "settings");
    fs::create_directories(r / "ui");
    Assets::AddSearchFolder(r);
    return r;
  }();
  return root;
}

void Write(const fs::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Store(const fs::path& file, const uint8_t* data, size_t size, const nlohmann::json& doc) {
  Write(file, data, size);
  SettingsStore store(file.string());
  if (doc.is_object())
    for (auto& [key, value] : doc.items()) {
      store.GetInt(key, 7);
      store.GetFloat(key, 0.5f);
      store.GetString(key, "x");
      store.HasKey(key);
    }
  store.SetInt("ShopCollected_0", 1);
  store.SetFloat("volume", 0.25f);
  store.SetString("nick", "Kemo7");
  SettingsStore back(file.string());
  Require(back.GetInt("ShopCollected_0") == 1 && back.GetFloat("volume") == 0.25f && back.GetString("nick") == "Kemo7");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& assets = AssetFolder();
  // Read the way the game reads its asset files: a text that is not JSON gives null.
  nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) doc = nullptr;

  Store(assets / "store.json", data, size, doc);

  Write(assets / "settings" / "FuzzPhysics.json", data, size);
  PhysicsSettings::Load("settings/FuzzPhysics.json");

  AdSettings::Parse(doc);

  if (doc.is_object())
    for (auto& [id, entry] : doc.items()) {
      RewardSettings::ParseTimer(entry);
      RewardSettings::ParsePeriod(entry);
    }
  RewardSettings::ParseTimer(doc);

  RemoteVariables remote;
  remote.Apply(doc);

  Write(assets / "ui" / "Skin.json", data, size);
  UiSkin::Reload();
  UiSkin::Find("Panel");
  return 0;
}
