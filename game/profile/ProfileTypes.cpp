#include "game/profile/ProfileTypes.h"

#include "engine/core/Registry.h"
#include "game/profile/Variables.h"

namespace rr {

void RegisterProfileTypes() {
  // The profile loads in Start, ahead of every menu component that reads it in its own Start.
  Registry::Register<Variables>("Variables").Order(-100);
}

}  // namespace rr
