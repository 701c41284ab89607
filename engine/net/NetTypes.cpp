/*
 * Registers the networking components under string names, and ties the transform's and animator's
 * field names to their members, so renaming a member means changing its entry here too.
 */
#include "engine/net/NetTypes.h"

#include "engine/core/Registry.h"
#include "engine/net/NetworkAnimator.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkTransform.h"

namespace rr {

void RegisterNetTypes() {
  // Registered without fields, and the only one here given an explicit order.
  Registry::Register<NetworkIdentity>("NetworkIdentity").Order(-100);
  Registry::Register<NetworkTransform>("NetworkTransform")
      .Field("interpolationDelay", &NetworkTransform::interpolationDelay)
      .Field("teleportDistance", &NetworkTransform::teleportDistance);
  Registry::Register<NetworkAnimator>("NetworkAnimator")
      .Field("floatParameters", &NetworkAnimator::floatParameters)
      .Field("boolParameters", &NetworkAnimator::boolParameters)
      .Field("intParameters", &NetworkAnimator::intParameters)
      .Field("triggerParameters", &NetworkAnimator::triggerParameters);
}

}  // namespace rr
