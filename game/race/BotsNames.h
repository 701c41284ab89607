#pragma once
// The nicknames bots wear. Each race scene starts with the full list and hands every name out
// once, so no two bots of a race share one.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rr {

class BotsNames : public Component {
 public:
  static constexpr int kNickCount = 500;

  std::vector<std::string> botsNicks;

  void Awake() override { InitializeBotsNames(); }
  // Refills the list with the same 500 names in the same order.
  void InitializeBotsNames();
  // A random name, removed from the list. An empty list (more than 500 bots in one scene, which
  // the game never asks for) refills itself rather than failing.
  std::string GetRandomNick();
};

}  // namespace rr
