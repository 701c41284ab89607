/*
 * Backs the two controls of the update notice and builds the store link's id from the app
 * settings.
 */
#include "game/menu/NewVersion.h"

#include <spdlog/spdlog.h>

#include "engine/core/Assets.h"
#include "engine/device/Device.h"

namespace rr {

std::string NewVersion::StoreApplicationId() {
  nlohmann::json settings = Assets::ReadJson("settings/app.json");
  // Non-object JSON, a missing member or a non-text value all fall through to the error and an
  // empty id.
  if (settings.is_object() && settings.contains("storeApplicationId") && settings["storeApplicationId"].is_string())
    return settings["storeApplicationId"].get<std::string>();
  spdlog::error("settings/app.json has no storeApplicationId text");
  return {};
}

void NewVersion::Close() { Device::Quit(); }

void NewVersion::OpenPlayStore() {
  Device::OpenURL(StoreAddress());
  Device::Quit();
}

}  // namespace rr
