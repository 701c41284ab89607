/*
 * Redraws the speed panel from `currentSpeed` and the profile's drinks on each update, and handles
 * the purchase of a level. A purchase changes the panel's level, the drinks and the skin table
 * together and then saves; the widgets catch up at the next update. A refused press only opens the
 * pop-up.
 */
#include "game/profile/UpgradeStat.h"

#include <string>

#include <spdlog/spdlog.h>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/SkinName.h"
#include "game/menu/MenuManager.h"
#include "game/profile/SkinSelector.h"
#include "game/profile/StatRow.h"
#include "game/profile/Variables.h"

namespace rr {

void UpgradeStat::GetCurrentFill() {
  // Level 4 of 10 fills 0.4 of the bar; a maximum of 0 or less shows it full instead of dividing
  // by it.
  if (fillSpeed)
    fillSpeed->SetFillAmount(maximumSpeed > 0 ? static_cast<float>(currentSpeed) / static_cast<float>(maximumSpeed) : 1.f);
  if (currentED) currentED->text = std::to_string(Variables::energyDrinks);
  upgradePriceValue = PriceFrom(currentSpeed);
  if (upgradePrice) upgradePrice->text = std::to_string(upgradePriceValue);
  if (currentSpeed >= kTopSpeed && upgradeSpeedButton) upgradeSpeedButton->interactable = false;
  if (speedRow) {
    speedRow->statValue = currentSpeed;
    if (speedRow->statLabelText) speedRow->statLabelText->text = speedRow->statLabel;
    if (speedRow->statValueText) speedRow->statValueText->text = std::to_string(currentSpeed) + "/" + std::to_string(kTopSpeed);
  }
}

void UpgradeStat::IncreaseSpeedButton() {
  // The price of the level shown now: a press in the frame the browser moved to another skin
  // must not pay what the previous one's next level cost.
  upgradePriceValue = PriceFrom(currentSpeed);
  MenuManager* menu = MenuManager::Find();
  SkinSelector* selector = menu ? menu->skinSelector : nullptr;
  // Having exactly the price is enough: at level 3 with 40 drinks the press leads to level 4 and 0
  // drinks.
  if (currentSpeed < kTopSpeed && Variables::energyDrinks >= upgradePriceValue && selector) {
    currentSpeed += 1;
    Variables::energyDrinks -= upgradePriceValue;
    // Adds one to the stored level rather than copying `currentSpeed`, so the two agree only if
    // the panel was set from this skin's entry.
    Variables::SkinIncreaseSpeed(ToString(selector->skin));
    Variables::Save();
    return;
  }
  if (!selector) spdlog::error("UpgradeStat: no menu character to upgrade");
  if (popUpED) popUpED->SetActive(true);
}

void UpgradeStat::ClosePopup() {
  if (popUpEDContent)
    if (auto* anim = popUpEDContent->GetComponent<Animation>()) anim->Play("PopUpHide");
  Invoke("HidepopUpED", 0.3f);
  if (popUpED) popUpED->SetActive(false);
}

// ClosePopup names this method in a string, so a rename must change that string too.
void UpgradeStat::HidepopUpED() {
  if (popUpED) popUpED->SetActive(false);
}

}  // namespace rr
