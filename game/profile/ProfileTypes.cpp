/*
 * Enters the profile components in the engine's registry under text names, together with the
 * fields and methods that can be reached by name. The strings are the lookup keys and the member
 * pointers say where a value goes, so the two can change independently. A renamed member stops the
 * build, but a changed string still compiles and only shows when something looks up the old name:
 * AddByName in RacerTemplate, for one, skips a field it cannot find.
 */
#include "game/profile/ProfileTypes.h"

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/LevelManager.h"
#include "game/profile/Level_Panel.h"
#include "game/profile/StatRow.h"
#include "game/profile/UpgradeStat.h"
#include "game/profile/Variables.h"

namespace rr {

void RegisterProfileTypes() {
  // The profile loads in Start, ahead of every menu component that reads it in its own Start.
  Registry::Register<Variables>("Variables").Order(-100);
  // The level panel is filled after the profile's load and before the menu's results grant
  // experience in the same first frame.
  Registry::Register<LevelManager>("LevelManager")
      .Order(40)
      .Field("levelPanel", &LevelManager::levelPanel)
      .Method("InitializeExpList", &LevelManager::InitializeExpList)
      .Method("UpdateExp", &LevelManager::UpdateExp)
      .Method("GainExp", &LevelManager::GainExp)
      .Method("LevelUp", &LevelManager::LevelUp);
  // The values LevelManager pushes (currentExpValue, nextLevelValue, topLevel) and the levelUps
  // counter are not registered, so they cannot be set by name. The panel passes
  // "HideLevelUpNotice" to Invoke and CancelInvoke as text; keep those spellings in step with the
  // one here.
  Registry::Register<Level_Panel>("Level_Panel")
      .Field("level", &Level_Panel::level)
      .Field("expFill", &Level_Panel::expFill)
      .Field("currentExp", &Level_Panel::currentExp)
      .Field("nextLevelExp", &Level_Panel::nextLevelExp)
      .Field("topLevelText", &Level_Panel::topLevelText)
      .Field("levelBadge", &Level_Panel::levelBadge)
      .Field("levelUpNotice", &Level_Panel::levelUpNotice)
      .Field("noticeSeconds", &Level_Panel::noticeSeconds)
      .Method("HideLevelUpNotice", &Level_Panel::HideLevelUpNotice);
  // Like the panel and StatRow, this sets no Order, so nothing here fixes how these three run
  // relative to one another.
  Registry::Register<UpgradeStat>("UpgradeStat")
      .Field("maximumSpeed", &UpgradeStat::maximumSpeed)
      .Field("fillSpeed", &UpgradeStat::fillSpeed)
      .Field("currentED", &UpgradeStat::currentED)
      .Field("upgradePrice", &UpgradeStat::upgradePrice)
      .Field("popUpED", &UpgradeStat::popUpED)
      .Field("upgradeSpeedButton", &UpgradeStat::upgradeSpeedButton)
      .Field("popUpEDContent", &UpgradeStat::popUpEDContent)
      .Field("speedRow", &UpgradeStat::speedRow)
      .Method("IncreaseSpeedButton", &UpgradeStat::IncreaseSpeedButton)
      .Method("SetCurrentSpeed", &UpgradeStat::SetCurrentSpeed)
      .Method("ClosePopup", &UpgradeStat::ClosePopup)
      .Method("HidepopUpED", &UpgradeStat::HidepopUpED);
  Registry::Register<StatRow>("StatRow")
      .Field("statLabel", &StatRow::statLabel)
      .Field("statValue", &StatRow::statValue)
      .Field("statLabelText", &StatRow::statLabelText)
      .Field("statValueText", &StatRow::statValueText);
}

}  // namespace rr
