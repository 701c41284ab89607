#pragma once
// A pick-up on the course, made by its point (CollectableInstance) on the room host. It reacts to
// racers on every client: a racer that touches it plays its pick-up clip, and a second later the
// room host removes it everywhere. Only the device whose own racer took it pays out, so a pick-up
// is paid once per racer: boosts to the racer, coins and stars into the profile, saved at once.
// On the room host it also turns slowly; the others see the turn through its replication.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/common/CollectableType.h"

namespace rr {

class PlayerMovement;

class CollectableItems : public Component {
 public:
  static constexpr const char* kTakenClip = "Collectable Item";
  static constexpr float kRemoveAfter = 1;  // s after it is taken

  CollectableType type = CollectableType::Coins;  // what it gives; template
  int value = 0;          // boost amount, or coins or stars; template
  float tiempoBoost = 0;  // s a boost lasts; template
  bool isActive = true;   // it can still be taken

  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  // What taking it gives the local racer.
  void PayOut(PlayerMovement& racer);

 private:
  Routine RemoveLater();
  // Racers paid already: a racer's two colliders (and a racer bouncing out and in again within
  // the second) take one pick-up once.
  std::vector<Ref<PlayerMovement>> paid_;
  bool removing_ = false;  // racers touching it one after another must not remove it again
};

}  // namespace rr
