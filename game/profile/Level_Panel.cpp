#include "game/profile/Level_Panel.h"

#include <cstdint>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace rr {

int Level_Panel::Percent(int current, int next, bool top) {
  // A threshold of 0 or less only comes from a hand-edited level; it must not divide.
  if (top || next <= 0) return 100;
  return static_cast<int>(static_cast<int64_t>(current) * 100 / next);
}

void Level_Panel::Update() {
  if (currentExp) currentExp->text = std::to_string(currentExpValue);
  if (nextLevelExp) nextLevelExp->text = topLevel ? topLevelText : std::to_string(nextLevelValue);
  expFillValue = static_cast<float>(Percent(currentExpValue, nextLevelValue, topLevel));
  if (expFill) expFill->SetFillAmount(expFillValue * 0.01f);
  if (levelUps > 0) CelebrateLevelUp();
}

// Several levels gained off screen (the double reward can add one more) make one flourish: the
// badge already shows the level reached.
void Level_Panel::CelebrateLevelUp() {
  levelUps = 0;
  auto play = [](GameObject* g, const char* clip) {
    if (auto* a = g ? g->GetComponent<Animation>() : nullptr) a->Play(clip);
  };
  play(levelBadge, "LevelUp");
  if (!levelUpNotice) return;
  levelUpNotice->SetActive(true);
  play(levelUpNotice, "LevelUpNotice");
  CancelInvoke("HideLevelUpNotice");
  Invoke("HideLevelUpNotice", noticeSeconds);
}

void Level_Panel::HideLevelUpNotice() {
  if (levelUpNotice) levelUpNotice->SetActive(false);
}

}  // namespace rr
