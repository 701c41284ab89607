#pragma once
// A perspective camera. The renderer draws from the enabled camera on the object tagged
// "MainCamera" (else the first enabled one). Left-handed like the world: looking along the
// object's +z, +x is to the right of the picture.
#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

class World;

enum class CameraClear { Skybox, SolidColor };

class Camera : public Component {
 public:
  float fieldOfView = 60;                          // degrees, vertical
  float nearClipPlane = 0.3f;                      // m
  float farClipPlane = 1000;                       // m
  CameraClear clearFlags = CameraClear::Skybox;    // sky of RenderSettings, or backgroundColor
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};  // used with SolidColor, and when no sky is set

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  // Pixels from the bottom left of a width × height screen; z is the distance along the view
  // direction (negative behind the camera).
  Vector3 WorldToScreenPoint(const Vector3& world, float width, float height) const;
  // The line of sight through a screen point (pixels from the bottom left of width × height):
  // from the near plane, with a unit direction away from the camera.
  void ScreenPointToRay(const Vector2& screen, float width, float height, Vector3& origin, Vector3& direction) const;

  static Camera* main();  // in the current world
  static Camera* MainOf(const World& world);
};

}  // namespace rr
