#pragma once
// Makes a HUD message land with a little bounce: its scale runs from `fromScale` up past 1 and
// back to 1 whenever it is shown, and (optionally) whenever the text on it changes, so "3", "2",
// "1", "GO!" each pop.
#include <string>

#include "engine/core/Component.h"

namespace rr {

class Text;

class PopIn : public Component {
 public:
  float duration = 0.25f;   // s
  float fromScale = 0.8f;
  float overshoot = 1.05f;  // the peak, at 60 % of the way
  bool onTextChange = true;

  void OnEnable() override;
  void Update() override;
  void Play();

  // The scale `t` seconds into a pop (1 once it is over).
  float ScaleAt(float t) const;

 private:
  Text* text_ = nullptr;
  std::string lastText_;
  double startedAt_ = -1;
};

}  // namespace rr
