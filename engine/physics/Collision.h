#pragma once
// What a collision-enter call hands to the components of each object that took part.
#include "engine/core/Math.h"

namespace rr {

class Collider;
class GameObject;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Vector3 relativeVelocity{0, 0, 0}; // the other body's velocity minus this one's, just before impact, m/s
  Vector3 point{0, 0, 0};            // a contact point, world space
  Vector3 normal{0, 0, 0};           // contact normal, pointing from the other collider towards this one
};

}  // namespace rr
