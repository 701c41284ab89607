#pragma once
// The results popup, on the popup object the menu shows after a finished race. When it first
// becomes active it hides every part, writes the place line ("1st. Place!" ... "10th. Place") and
// reveals the parts one after another:
//   3 s   the panel, 0.5 s   the place line, 0.5 s   the stars panel, then
//         a star every 0.2 s for the first three places (0.5 s after the last one), or 0.5 s on
//         without stars; then the coin reward, its value, the experience panel and value (0.2 s
//         apart), 0.5 s, the double reward control, 0.5 s, the close control.
// So the double reward is offered 6.2 s (first), 6.0, 5.8 or 5.6 s (fourth and later) after the
// popup appeared. The payout itself is the menu's (MenuResults.cpp); the controls are bound to
// MenuManager.CloseAdPopUp and MenuManager.UserWatchAdButton.
#include "engine/core/Component.h"

namespace rr {

class Image;
class MenuManager;
class Text;

class RaceCompletePopUp : public Component {
 public:
  GameObject* popUp = nullptr;        // the panel; carries "PopUpHide"
  Text* place = nullptr;
  GameObject* rewardPanel = nullptr;
  Text* reward = nullptr;             // caption of the coin reward
  Text* rewardValue = nullptr;
  GameObject* coinIcon = nullptr;
  GameObject* expPanel = nullptr;
  Text* expValue = nullptr;
  Text* adReward = nullptr;           // label of the double reward control
  GameObject* starsPanel = nullptr;
  GameObject* star1 = nullptr;
  GameObject* star2 = nullptr;
  GameObject* star3 = nullptr;
  GameObject* closeButton = nullptr;
  GameObject* adButton = nullptr;
  Image* icon = nullptr;              // the alternative reward display (GiveRewardMode)
  Text* adRewardValue = nullptr;
  MenuManager* menu = nullptr;        // found when the popup starts

  void Start() override;

  void DisableAll();
  void ShowPopUp();
  void GiveRewardMode(int reward);
  void CloseButton() {}

  // Whether the reveal has reached the choice (both controls shown).
  bool revealed() const { return revealed_; }

 private:
  Routine PopUpAnimations();
  static void Show(GameObject* g);
  static void Show(Text* t);
  bool revealed_ = false;
};

}  // namespace rr
