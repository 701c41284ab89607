#pragma once
// The racer, built in code and registered as the network template "Racer": every device makes
// it from the name alone, for its own player and (on the room host) for the bots.
//
//   Racer            tag "Player", layer "Player": NetworkIdentity, Rigidbody, solid and trigger
//                    CapsuleColliders, Animator ("Racer" controller on the Skeleton), PlayerMovement,
//                    PlayerCombat, SkinSelector, NetworkTransform, NetworkAnimator
//   ├ Skeleton       the humanoid rig with its Rigging: eleven bones carry the rag-doll's bodies,
//   │                colliders and joints ("Ragdoll" layer); each hand carries a trigger collider
//   │                with its PunchCollider
//   ├ GroundCheck    centre of the ground probe, at the feet
//   ├ Marker         the arrow over the local racer (hidden until the motor shows it)
//   ├ NickName       the world-space name label
//   └ SimpleCitizens, SimplePeople01, SimpleCelebration   the three skin packs; each part is one
//                    skinned mesh posed by the skeleton's bones
#include <string>

namespace rr {

class GameObject;
class SkinSelector;
class World;

struct RacerSettings {
  float mass = 1;            // kg; racers only meet each other, so only the ratio matters
  // 1/s. A dash throw starts at about its distance times the drag per second (15 m/s for a
  // knock-down at 1/s) and, with nothing else in the way, glides its whole distance. A knocked-down
  // racer grips the floor (PlayerMovement::downFriction), so at this drag it slides about 5 m: a
  // clear stumble, not a launch. A push keeps the racer on its feet and carries the full distance.
  // The same drag keeps a jump at 2 m and a fall under 10 m/s: light, not floaty.
  float drag = 1;
  float radius = 0.35f;      // m, solid capsule
  float height = 1.8f;       // m, solid capsule, feet at the origin
  float triggerRadius = 0.45f;  // m, the capsule the course's triggers and punches see
  float friction = 0;        // the solid capsule slides along walls and over the floor
  float dashDistance = 8;    // m, how far a push zone throws the racer sideways
  float groundDistance = 0.4f;  // m, radius of the ground probe
  float markerHeight = 2.55f;   // m above the feet
  float labelHeight = 2.15f;    // m above the feet
};

class RacerTemplate {
 public:
  static constexpr const char* kName = "Racer";
  static inline RacerSettings settings;

  // Registers the builder under kName (again is harmless).
  static void Register();
  static GameObject* Build(World& world);

  // The dressed character on its own: rig, three packs with their parts, hand colliders, and the
  // selector's links to them (and to an Animator on `character`, if it has one). The racer uses
  // it, and so can a character that only stands in a scene.
  static void BuildModel(World& world, GameObject& character, SkinSelector& selector);
};

}  // namespace rr
