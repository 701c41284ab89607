#pragma once
// On a physics object that can break glass (a cannon ball): it hits a panel, keeps only the
// panel's share of its speed, and breaks the panel if it came fast enough (or, by the panel's
// rule, hard enough for its mass).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

class BreakGlass;
class Rigidbody;

class GlassBreaker : public Component {
 public:
  Vector3 vel{0, 0, 0};   // its body's velocity at the last physics step
  BreakGlass* g = nullptr;  // the panel hit last

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(Collision& collision) override;

 private:
  Rigidbody* body_ = nullptr;
};

}  // namespace rr
