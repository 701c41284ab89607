#pragma once
// The race HUD's boost indicator: the active boost's icon on a tinted panel and a countdown of
// whole seconds. It only displays; the motor times the boost itself, so a pick-up that the motor
// refused (one boost at a time) still restarts this countdown.
#include <string>

#include "engine/core/Component.h"
#include "game/common/CollectableType.h"

namespace rr {

class GameObject;
class Image;
class Text;

class BoostUI : public Component {
 public:
  GameObject* boost = nullptr;   // the panel that is shown and hidden
  std::string speedIcon;         // sprite asset path of the speed boost's icon
  std::string jumpIcon;          // sprite asset path of the jump boost's icon
  Image* currentIcon = nullptr;  // shows the active boost's icon
  Image* background = nullptr;   // the panel's background, tinted per boost kind
  Text* time = nullptr;          // the countdown
  float maxTime = 0;             // s, the length shown
  float currentTime = 0;         // s left on the display
  bool isActive = false;         // the display is running
  Image* timeFill = nullptr;     // optional ring or bar emptying with the countdown

  void Start() override;
  void Update() override;

  void StartBoost(CollectableType type, float maxTime);
  void EndBoost();

  // Whole seconds, halves rounded away from zero; never "-0".
  static std::string FormatSeconds(float seconds);
};

}  // namespace rr
