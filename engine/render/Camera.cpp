/*
 * Builds left-handed view and projection matrices from the camera's transform and lens fields, and
 * uses them to map world points to pixels and pixels back to rays. Also picks the camera a world
 * is seen through.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

namespace rr {

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  Vector3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, aspect > 0 ? aspect : 1.f, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, float width, float height) const {
  glm::vec4 view = ViewMatrix() * glm::vec4(world, 1);
  glm::vec4 clip = ProjectionMatrix(width / std::max(height, 1.f)) * view;
  // A point level with the eye has w = 0, which would divide by zero.
  if (std::fabs(clip.w) < 1e-6f) clip.w = 1e-6f;
  Vector3 ndc = Vector3(clip) / clip.w;
  // y grows upwards: ndc.y = -1 gives 0, +1 gives height. z is the distance along the view
  // direction, negative behind the camera, where x and y come out mirrored.
  return {(ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height, view.z};
}

void Camera::ScreenPointToRay(const Vector2& screen, float width, float height, Vector3& origin,
                              Vector3& direction) const {
  const glm::mat4 inv = glm::inverse(ProjectionMatrix(width / std::max(height, 1.f)) * ViewMatrix());
  const float nx = screen.x / std::max(width, 1.f) * 2 - 1, ny = screen.y / std::max(height, 1.f) * 2 - 1;
  // Depths -1 and 1 are the near and far planes, so the ray starts on the near plane, not at the
  // eye.
  glm::vec4 a = inv * glm::vec4(nx, ny, -1, 1), b = inv * glm::vec4(nx, ny, 1, 1);
  origin = Vector3(a) / a.w;
  direction = glm::normalize(Vector3(b) / b.w - origin);
}

Camera* Camera::MainOf(const World& world) {
  for (GameObject* g : world.FindGameObjectsWithTag("MainCamera"))
    if (auto* c = g->GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

Camera* Camera::main() {
  World* w = World::Current();
  return w ? MainOf(*w) : nullptr;
}

}  // namespace rr
