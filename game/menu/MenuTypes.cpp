/*
 * Registers QuickPlay with text names for its fields and its button method, then hooks the menu
 * character's builder to the "Menu" scene.
 */
#include "game/menu/MenuTypes.h"

#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/menu/QuickPlay.h"

namespace rr {

void RegisterMenuTypes() {
  Registry::Register<QuickPlay>("QuickPlay")
      .Field("autoPressDelay", &QuickPlay::autoPressDelay)
      .Field("profileText", &QuickPlay::profileText)
      .Field("statusText", &QuickPlay::statusText)
      .Method("PlayButton", &QuickPlay::PlayButton);
  QuickPlay::RegisterMenuCharacter();
}

}  // namespace rr
