// What the menu does first on every visit: the first start shows the loading screen, a visit
// after a race shows the main menu again with the profile the race left (the celebration and the
// payout of the results popup build on this branch).
#include "engine/core/GameObject.h"
#include "game/menu/MenuManager.h"
#include "game/profile/Variables.h"
#include "game/sound/AudioManager.h"

namespace rr {

void MenuManager::CheckFinishedRace() {
  if (AudioManager* a = Audio()) a->PlayMainMusicMenu();
  if (!Variables::raceFinished) {
    if (loadingScreen) loadingScreen->SetActive(true);
    return;
  }
  if (menuUI) menuUI->SetActive(true);
  UpdateValues();
  Variables::Save();
}

}  // namespace rr
