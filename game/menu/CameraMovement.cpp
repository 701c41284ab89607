/*
 * Keeps the camera's goal as a copied position and rotation, which the CameraTo methods overwrite
 * and Update chases. A station that moves later is not followed until it is chosen again.
 */
#include "game/menu/CameraMovement.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace rr {

void CameraMovement::HeadFor(const Transform* station) {
  // A station that was not set leaves the current goal in place.
  if (!station) return;
  cameraTargetPosition = station->position();
  cameraTargetRotation = station->rotation();
}

void CameraMovement::CameraToMain() { HeadFor(mainPosition); }
void CameraMovement::CameraToShop() { HeadFor(shopSkinPosition); }

void CameraMovement::Update() {
  Camera* camera = Camera::main();
  if (!camera) return;
  Transform& t = camera->transform();
  t.SetPosition(Vec::Lerp(t.position(), cameraTargetPosition, 0.1f));
  // Normalised linear blend along the shorter way round.
  Quaternion from = t.rotation();
  // A quaternion and its negative are the same rotation; a negative dot product means the other
  // sign is nearer.
  Quaternion to = glm::dot(from, cameraTargetRotation) < 0 ? -cameraTargetRotation : cameraTargetRotation;
  t.SetRotation(glm::normalize(from + (to - from) * 0.1f));
}

}  // namespace rr
