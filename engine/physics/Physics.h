#pragma once
// The physics queries and switches game code calls; they act on the current world's PhysicsWorld.
#include <vector>

#include "engine/core/Math.h"

namespace rr {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, if it has one
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;  // m from the ray's origin
};

struct Physics {
  static constexpr unsigned kAllLayers = 0xffffffffu;

  static Vector3 gravity();
  static void SetGravity(const Vector3& g);

  // Solid colliders on the masked layers that overlap the sphere; triggers are never reported.
  static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, unsigned layerMask = kAllLayers);
  static bool CheckSphere(const Vector3& centre, float radius, unsigned layerMask = kAllLayers);
  // The nearest solid collider on the masked layers along the ray (triggers only when asked).
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      unsigned layerMask = kAllLayers, RaycastHit* hit = nullptr, bool hitTriggers = false);

  // Contacts between two colliders: none while ignored. A solid collider that is part of a body
  // stands for that whole body here.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace rr
