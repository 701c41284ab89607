#pragma once
// A body simulated by the physics world: dynamic (moved by forces, gravity and contacts) or
// kinematic (moved only by code, pushing dynamic bodies). Its colliders are those on its object
// and on child objects up to the next body below.
//
// Each step, before the solver: v += gravity·Δt (if useGravity), then v ← v / (1 + Δt·drag).
// The game's dash distances are computed from exactly this rule, so Bullet's own damping is off.
// The centre of mass is the object's origin.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

class PhysicsWorld;
class BulletScene;

enum class ForceMode {
  Force,           // N, applied over the next step, mass counts
  Acceleration,    // m/s², applied over the next step, mass ignored
  Impulse,         // N·s, at once, mass counts
  VelocityChange,  // m/s, at once, mass ignored
};

class Rigidbody : public Component {
 public:
  float mass = 1;              // kg
  float drag = 0;              // 1/s, linear
  float angularDrag = 0.05f;   // 1/s
  bool useGravity = true;
  bool isKinematic = false;
  bool detectCollisions = true;  // off: no contacts, no triggers, not found by queries
  bool freezeRotation = false;   // all three axes; racers never tip over
  bool freezeRotationX = false;
  bool freezeRotationY = false;
  bool freezeRotationZ = false;

  Vector3 velocity() const { return velocity_; }
  void SetVelocity(const Vector3& v) { velocity_ = v; }
  Vector3 angularVelocity() const { return angularVelocity_; }  // rad/s, world axes
  void SetAngularVelocity(const Vector3& w) { angularVelocity_ = w; }
  void AddForce(const Vector3& f, ForceMode mode = ForceMode::Force);

  // The body's pose is its transform's; setting it teleports the body (velocity kept).
  Vector3 position() const;
  Quaternion rotation() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  // Moves the body to p during the next step, keeping its velocity; a kinematic body gets the
  // velocity of the move, so what it meets is pushed.
  void MovePosition(const Vector3& p) { pendingPosition_ = p; }
  void MoveRotation(const Quaternion& q) { pendingRotation_ = q; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class BulletScene;
  PhysicsWorld* physics_ = nullptr;
  int slot_ = -1;
  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  Vector3 pendingAcceleration_{0, 0, 0};  // m/s², from Force and Acceleration, used by the next step
  std::optional<Vector3> pendingPosition_;
  std::optional<Quaternion> pendingRotation_;
};

}  // namespace rr
