/*
 * Picks the scene's light: the first active, enabled one found, or null.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"

namespace rr {

Light* Light::MainOf(const World& world) {
  for (Light* l : world.FindObjectsOfType<Light>())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

}  // namespace rr
