#pragma once
// The forced update notice: the version running here is no longer played. Both of its controls
// leave the game; one of them first opens the game's page in the store.
#include <string>

#include "engine/core/Component.h"

namespace rr {

class NewVersion : public Component {
 public:
  // The store's application id, a setting of the app ("settings/app.json", "storeApplicationId").
  static std::string StoreApplicationId();
  static std::string StoreAddress() { return "market://details?id=" + StoreApplicationId(); }

  void Close();
  void OpenPlayStore();
};

}  // namespace rr
