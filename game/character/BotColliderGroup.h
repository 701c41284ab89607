#pragma once
// The parent of a set of bot markers: at the scene's start it decides which of them make bots turn
// and which make them jump. Every device draws for itself; only the room host's bots are moved.
#include "engine/core/Component.h"
#include "game/character/BotColliderType.h"

namespace rr {

class BotColliderGroup : public Component {
 public:
  BotColliderGroupType groupType = BotColliderGroupType::All;  // template

  void Start() override;
};

}  // namespace rr
