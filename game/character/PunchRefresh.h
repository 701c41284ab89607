#pragma once
// The HUD's punch panel: a bar that fills over the cooldown after the player's punch, then hides.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace rr {

class Image;

class PunchRefresh : public Component {
 public:
  Image* punchFill = nullptr;   // the filled bar; template
  float punchFillValue = 0;     // percent, 0..100
  float punchCurrentTime = 0;   // s since the bar was shown
  float punchRefreshTime = 1;   // s, the cooldown shown

  void Update() override;
  void ShowPunchBar(float punchRefreshTime);

 private:
  Routine HideAfter(float delay);
};

}  // namespace rr
