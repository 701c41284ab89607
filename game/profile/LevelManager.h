#pragma once
// Experience and levels. Experience is cumulative and never reset; the level rises when the total
// passes the threshold of the current level in `levelExp`, at most one level per gain (a later
// gain raises the next). The level gates which skins can be bought and scales each race's
// experience. Lives on the menu's "MenuManager" object; the results grant experience through
// GainExp and save, this component never does.
//
// Level 30 is the top: it can be reached (the last skins unlock there), and a gain there is added
// and shown like any other, but no threshold is compared and no level follows. Its panel shows
// the top level with a full bar. Levels a hand-edited file puts outside 1..30 read the table at
// its nearest end, so nothing reads past it.
#include <vector>

#include "engine/core/Component.h"

namespace rr {

class Level_Panel;

class LevelManager : public Component {
 public:
  static constexpr int kTopLevel = 30;  // the table's size: the highest level there is

  Level_Panel* levelPanel = nullptr;
  std::vector<int> levelExp;  // levelExp[L]: the total experience that must be exceeded to leave L
  int nextLevelExp = 0;       // the threshold of the current level (the last one at the top)

  void Awake() override { InitializeExpList(); }
  void Start() override { UpdateExp(); }

  // 0, 10, then each entry 10·n·(n+1) above the one before, up to n = 29.
  void InitializeExpList();
  void UpdateExp();
  void GainExp(int exp);
  void LevelUp();

  // The threshold that applies at `level` (the table's nearest end outside it).
  int Threshold(int level) const;
  static bool AtTop(int level) { return level >= kTopLevel; }
};

}  // namespace rr
