#pragma once
// The parent of a set of bot markers: when it is created it decides which of them make bots turn
// and which make them jump. Every device draws for itself; only the room host's bots are moved.
#include "engine/core/Component.h"
#include "game/character/BotColliderType.h"

namespace rr {

class BotColliderGroup : public Component {
 public:
  BotColliderGroupType groupType = BotColliderGroupType::All;  // template

  void Awake() override;
};

}  // namespace rr
