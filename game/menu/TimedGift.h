#pragma once
// The game's side of the timed gift panel (the TimedRewardsPanel on the object named
// "TimedRewards"): its claim control asks for the gift's advert, and after the advert the gift is
// claimed on the panel's timer, shown as "You got ..." and credited to the profile.
#include <string>

#include "engine/core/Component.h"

namespace rr {

class TimedRewardsPanel;
struct TimedReward;

class TimedGift : public Component {
 public:
  TimedRewardsPanel* panel = nullptr;  // default: the panel on this object
  GameObject* content = nullptr;       // the card that pops in and out; carries "PopUpHide"
  GameObject* container = nullptr;     // what closing hides; default: this object
  GameObject* menuButtons = nullptr;   // shown again on closing; default: MenuManager.mainMenuButtons
  int selectedIndex = -1;              // the reward the pressed claim is for

  void Awake() override;
  // The claim control's handler.
  void ClaimButton();
  // Runs after the gift's advert (or at once when none was loaded): pays the remembered reward.
  void AfterAd();
  // The panel's close control.
  void CloseButton();
  void HideContainer();

  // "You got 2 Energy Drink!", or "You got Mystery Box!" for an amount below 1.
  static std::string RewardLine(const TimedReward& reward);
  // Adds the reward to the profile by its unit: "Coins", "Stars" or "Energy Drink".
  static void Credit(const TimedReward& reward);
};

}  // namespace rr
