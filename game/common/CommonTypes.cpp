/*
 * Registers the FlyingIcons component under its text name, with its four tuning values bound as
 * named fields.
 */
#include "game/common/CommonTypes.h"

#include "engine/core/Registry.h"
#include "game/common/FlyingIcons.h"

namespace rr {

void RegisterCommonTypes() {
  Registry::Register<FlyingIcons>("FlyingIcons")
      .Field("scatter", &FlyingIcons::scatter)
      .Field("stagger", &FlyingIcons::stagger)
      .Field("flightTime", &FlyingIcons::flightTime)
      .Field("iconSize", &FlyingIcons::iconSize);
}

}  // namespace rr
