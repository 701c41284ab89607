#pragma once
// The speed upgrade panel of the skin browser. Every owned skin has a speed level from 0 to 10
// (its "speed" in the profile's skin table; in a race every two levels add a unit of running
// speed). The next level costs 10 + 10 × the current one in energy drinks, 550 for all ten. The
// skin browser sets `currentSpeed` from the profile whenever it shows a skin and makes the control
// clickable only for owned skins; the panel itself only ever makes it unclickable, at level 10.
// Without enough drinks (or at the top) a press shows `popUpED` and changes nothing.
#include "engine/core/Component.h"

namespace rr {

class Button;
class Image;
class StatRow;
class Text;

class UpgradeStat : public Component {
 public:
  static constexpr int kTopSpeed = 10;  // the last level that can be bought

  int maximumSpeed = kTopSpeed;  // the level at which the bar is full (scene setting)
  int currentSpeed = 0;          // the speed level of the skin shown
  Image* fillSpeed = nullptr;
  Text* currentED = nullptr;     // energy drinks owned
  Text* upgradePrice = nullptr;
  GameObject* popUpED = nullptr;  // "not enough energy drinks"
  int upgradePriceValue = 0;      // recomputed every frame
  Button* upgradeSpeedButton = nullptr;
  GameObject* popUpEDContent = nullptr;  // carries "PopUpHide"
  StatRow* speedRow = nullptr;           // optional: the level in numbers ("4/10")

  static int PriceFrom(int speed) { return 10 + 10 * speed; }

  void Update() override { GetCurrentFill(); }
  void GetCurrentFill();
  void IncreaseSpeedButton();
  void SetCurrentSpeed(int speed) { currentSpeed = speed; }
  void ClosePopup();
  void HidepopUpED();
};

}  // namespace rr
