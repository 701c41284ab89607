#pragma once
// A knock zone: a racer whose trigger collider enters it is knocked down in `knockDirection`, or
// falls apart, by its kind. It reacts on every client that sees the contact and never asks who
// owns the racer. Bars, doors, spinners, pendulums and cannon balls carry one; so can any piece.
// A knocker whose solid collider hits a fall zone takes itself off its object: whatever fell
// there knocks nobody any more.
#include "engine/core/Component.h"
#include "game/common/KnockDirection.h"
#include "game/course/KnockerType.h"

namespace rr {

class PlayerMovement;

class Knocker : public Component {
 public:
  static constexpr int kDefaultForce = 25;

  KnockerType knockerType = KnockerType::KnockDown;
  KnockDirection knockDirection = KnockDirection::Foward;
  int force = 0;  // kDefaultForce when the data leaves it at 0; the knock-down itself ignores it

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(Collision& collision) override;

  // The room host turns the throw on every client (a bar at the end of its travel).
  void ChangeKnockDirection(KnockDirection direction);
  void ChangeKnockDirectionRPC(KnockDirection direction) { knockDirection = direction; }

  // Knocks `racer` down and, when it took effect, counts it for the piece: the network object the
  // zone belongs to (a ball, a door), else the zone's own object. Hit zones use it too.
  static void KnockDownFor(Component& zone, PlayerMovement& racer, KnockDirection direction, int force);
};

}  // namespace rr
