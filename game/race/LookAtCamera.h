#pragma once
// Keeps an object of the 3D scene (a name plate, a sign) turned towards the main camera.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rr {

class LookAtCamera : public Component {
 public:
  void Start() override;
  void Update() override;

 private:
  Ref<GameObject> camera_;
};

}  // namespace rr
