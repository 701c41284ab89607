#include "game/profile/Level_Panel.h"

#include <cstdint>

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
}

}  // namespace rr
