#pragma once
// Glides the menu's main camera between its two stations: the main view and the skin browser's
// (which the results use too). Each frame covers a tenth of the remaining way, so moves ease out
// and follow the frame rate; a new target takes over from wherever the camera is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

class CameraMovement : public Component {
 public:
  Transform* mainPosition = nullptr;      // the main menu's station
  Transform* shopSkinPosition = nullptr;  // the skin browser's and the results' station
  Vector3 cameraTargetPosition{0, 0, 0};
  Quaternion cameraTargetRotation{1, 0, 0, 0};

  void Start() override { CameraToMain(); }
  void Update() override;

  void CameraToMain();
  void CameraToShop();

 private:
  void HeadFor(const Transform* station);
};

}  // namespace rr
