#pragma once
// The reward panel of a timed-reward timer: a slot for every gift of the timer's list (its
// picture and amount, the next one marked), a line with the countdown or "Reward Ready!", a
// claim control clickable only while the timer allows a claim, and a card that shows what a
// claim gave. It advances its timer every frame while it is shown. What a claim does (an advert
// first, crediting the gift) belongs to the game, bound to the claim control in the scene.
//
// A slot is an instance of `slotTemplate` under `slots` with the children "Icon" (Image),
// "Amount" (Text) and "Next" (shown on the next gift's slot only).
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rr {

class Button;
class GameObject;
class Image;
class Text;
class TimedRewards;

class TimedRewardsPanel : public Component {
 public:
  TimedRewards* timer = nullptr;       // default: the timer on this object
  Text* timeText = nullptr;            // "Reward Ready!" or waitingText + the countdown
  Button* claimButton = nullptr;
  GameObject* slots = nullptr;         // where the gift slots go
  std::string slotTemplate = "RewardSlot";
  GameObject* rewardPanel = nullptr;   // the card that shows a claimed gift
  Image* rewardIcon = nullptr;
  Text* rewardText = nullptr;
  std::string readyText = "Reward Ready!";
  std::string waitingText = "Next gift in ";

  void Awake() override;
  void Start() override;
  void Update() override;

  // Shows the card with the gift's picture and the given line.
  void ShowReward(int index, const std::string& text);
  void HideReward();  // the card's close control

  const std::vector<GameObject*>& slotObjects() const { return slotObjects_; }

 private:
  void BuildSlots();
  void Refresh();
  std::vector<GameObject*> slotObjects_;
};

}  // namespace rr
