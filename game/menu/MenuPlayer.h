#pragma once
// The menu character's gestures, picked at random from the triggers of its animation controller
// (waiting, hello, victory, defeat, buy, select, play), and its ground circle and name label,
// which step aside while the camera looks at it from the skin browser's station.
#include "engine/core/Component.h"

namespace rr {

class Animator;

class MenuPlayer : public Component {
 public:
  GameObject* circle = nullptr;  // the ground circle under the character
  GameObject* canvas = nullptr;  // the character's name label
  Animator* animator = nullptr;  // its own; taken when the scene starts

  void Start() override;

  void RandomWaitingAnimation();
  void RandomHelloAnimation();
  void RandomVictoryAnimation();  // "Victory3" twice as often as "Victory1"
  void RandomDefeatAnimation();
  void RandomBuyAnimation();
  void RandomSelectAnimation();
  void RandomPlayAnimation();
  void Shop();
  void Main();

 private:
  void Gesture(const std::string& trigger);
};

}  // namespace rr
