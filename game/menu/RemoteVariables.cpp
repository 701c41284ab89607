/*
 * Fills the three switches from a settings file, leaving the current value wherever the file gives
 * nothing usable.
 */
#include "game/menu/RemoteVariables.h"

#include <spdlog/spdlog.h>

#include "engine/core/Assets.h"
#include "engine/device/Device.h"

namespace rr {

void RemoteVariables::Load() {
  // Filled in before the file is looked for, so a missing file or member still leaves a version to
  // compare.
  if (version.empty()) version = Device::Version();
  if (!Assets::Resolve(kAssetPath)) {
    spdlog::info("no {}: ads on, no forced update", kAssetPath);
    return;
  }
  Apply(Assets::ReadJson(kAssetPath));
}

void RemoteVariables::Apply(const nlohmann::json& doc) {
  if (!doc.is_object()) {
    spdlog::error("{} is not a JSON object; its switches keep their defaults", kAssetPath);
    return;
  }
  // The type test is passed as a member function pointer, so one reader serves both the flags and
  // the text.
  auto read = [&doc](const char* key, auto& out, bool (nlohmann::json::*isType)() const noexcept) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (((*it).*isType)()) it->get_to(out);
    else spdlog::error("{}: \"{}\" has the wrong type and is ignored", kAssetPath, key);
  };
  read("googleAds", googleAds, &nlohmann::json::is_boolean);
  read("version", version, &nlohmann::json::is_string);
  read("forceUpdate", forceUpdate, &nlohmann::json::is_boolean);
}

}  // namespace rr
