#pragma once
// A directional light shining along its object's +z. The first active one lights the scene and,
// with shadows on, casts a shadow map over the area around the camera.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

class World;

class Light : public Component {
 public:
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1;      // multiplier of color
  bool shadows = true;
  float shadowStrength = 0.6f;  // 0: no darkening, 1: black shadows
  float shadowDistance = 45;    // m around the camera's focus covered by the shadow map

  Vector3 direction() const { return transform().forward(); }
  static Light* MainOf(const World& world);
};

}  // namespace rr
