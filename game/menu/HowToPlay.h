#pragma once
// The tutorial shown while the player waits for a race: turning, jumping, slowing down and
// punching, one picture after another with a hand that shows the gesture. It plays once per visit
// of the menu, from the first play press; a later press in the same visit shows the panel as it
// was left.
#include "engine/core/Component.h"

namespace rr {

class HowToPlay : public Component {
 public:
  GameObject* blackBackgroud = nullptr;  // dims the menu behind the pictures
  GameObject* turn = nullptr;
  GameObject* jump = nullptr;
  GameObject* speed = nullptr;
  GameObject* punch = nullptr;
  GameObject* hand = nullptr;

  void Start() override;

  void HowYoPlayAnimations();
  void ShowTurnImage();
  void ShowJumpImage();
  void ShowReduceSpeedImage();
  void ShowPunchImage();

 private:
  Routine Timeline();
  void ShowHand(const char* clip);
};

}  // namespace rr
