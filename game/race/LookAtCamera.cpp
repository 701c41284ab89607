/*
 * Looks up the camera once in Start, by tag if there is no main one, and turns the object towards
 * it every frame.
 */
#include "game/race/LookAtCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace rr {

void LookAtCamera::Start() {
  if (Camera* cam = Camera::main()) camera_ = &cam->gameObject();
  else if (GameObject* tagged = GameObject::FindWithTag("MainCamera")) camera_ = tagged;
}

void LookAtCamera::Update() {
  if (GameObject* cam = camera_.get()) {
    const Vector3 to = cam->transform().position();
    // Coinciding positions give no direction to face.
    if (Vec::Distance(to, transform().position()) > 1e-4f) transform().LookAt(to);
  }
}

}  // namespace rr
