#pragma once
// The level badge's experience bar: the level, the total experience against the threshold of the
// current level ("40 / 70"), and the bar filled to the whole percentage between them. Because the
// experience is cumulative, right after reaching level 3 with 71 the bar shows 71 of 190, not an
// empty bar. LevelManager fills the three values; the panel redraws itself every frame from them.
//
// A level gained is celebrated where the player sees it: the badge bounces and "LEVEL UP!" pops
// beside it. The results grant experience while the main menu is hidden behind their popup, so
// the flourish waits until the panel is on screen again.
#include <string>

#include "engine/core/Component.h"

namespace rr {

class Image;
class Text;

class Level_Panel : public Component {
 public:
  Text* level = nullptr;
  Image* expFill = nullptr;
  Text* currentExp = nullptr;
  Text* nextLevelExp = nullptr;
  float expFillValue = 0;   // the bar's percentage: a whole number from an integer division
  int currentExpValue = 0;
  int nextLevelValue = 0;
  // At the top level there is no next threshold: the bar is full and this stands in its place.
  bool topLevel = false;
  std::string topLevelText = "MAX";
  GameObject* levelBadge = nullptr;     // optional: bounces ("LevelUp") on a level-up
  GameObject* levelUpNotice = nullptr;  // optional: shown with "LevelUpNotice", then hidden
  float noticeSeconds = 1.8f;
  int levelUps = 0;  // gained and not yet celebrated on screen

  // A level was gained: celebrated in the next frame the panel is on screen.
  void LevelGained() { ++levelUps; }
  void HideLevelUpNotice();

  void Update() override;
  // The whole percentage the bar shows for these values (full at the top, or with no threshold).
  static int Percent(int currentExp, int nextLevel, bool top);

 private:
  void CelebrateLevelUp();
};

}  // namespace rr
