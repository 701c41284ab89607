/*
 * Fills the threshold table, then turns each gain into a new total in Variables, a possible
 * level-up and a refresh of the panel; InitializeExpList has to run before any threshold is read.
 */
#include "game/profile/LevelManager.h"

#include <algorithm>
#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/ui/Text.h"
#include "game/profile/Level_Panel.h"
#include "game/profile/Variables.h"

namespace rr {

void LevelManager::InitializeExpList() {
  levelExp.assign({0, 10});
  // Entry 2 is 10 + 10·2·3 = 70 and entry 3 is 70 + 10·3·4 = 190; the last index is 29.
  for (int n = 2; n < kTopLevel; ++n) levelExp.push_back(levelExp.back() + 10 * n * (n + 1));
}

int LevelManager::Threshold(int level) const {
  // An empty table would give the clamp an upper bound of -1, below its lower bound.
  if (levelExp.empty()) return 0;
  return levelExp[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(levelExp.size()) - 1))];
}

void LevelManager::UpdateExp() {
  nextLevelExp = Threshold(Variables::level);
  if (!levelPanel) return;
  if (levelPanel->level) levelPanel->level->text = std::to_string(Variables::level);
  levelPanel->currentExpValue = Variables::exp;
  levelPanel->nextLevelValue = nextLevelExp;
  levelPanel->topLevel = AtTop(Variables::level);
}

void LevelManager::GainExp(int exp) {
  Variables::exp += exp;
  // The comparison is strict: 10 experience at level 1 is not yet past its threshold of 10.
  if (!AtTop(Variables::level) && Threshold(Variables::level) < Variables::exp) LevelUp();
  // Comes after any level-up, so the panel gets the new level with its own threshold.
  UpdateExp();
}

void LevelManager::LevelUp() {
  if (Variables::level + 1 <= static_cast<int>(levelExp.size())) {
    Variables::level += 1;
    if (levelPanel) levelPanel->LevelGained();
  }
  Analytics::LogEvent("level_complete", {{"level_index", Variables::level}});
}

}  // namespace rr
