#pragma once
// A cannon placed in a section: on the room host, once its delay has passed, it fires a ball
// every `shootInterval` seconds from one of its muzzles, picked at random. The ball is a room
// object that flies back down the course (towards -z) at 40 m/s whichever way the muzzle faces,
// and the cannon removes it on every client 3 s later. Other clients see the flight through the
// ball's transform replication; its knock zone works wherever the ball is seen.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace rr {

class GameObject;
class Transform;

class Cannon : public Component {
 public:
  static constexpr float kBallSpeed = 40;     // m/s, along -z
  static constexpr float kBallLifetime = 3;   // s

  int shootInterval = 5;              // s between shots
  int delay = 3;                      // s before the first interval starts
  std::string ballTemplate;           // the ball's template, by which the network makes it
  std::vector<Transform*> shotPositions;  // the muzzles
  float time = 0;                     // s since the last shot
  bool isActive = false;              // the delay has passed
  float delayTime = 0;                // s counted towards the delay

  void FixedUpdate() override;
  void Shoot();

 private:
  Routine RemoveAfter(GameObject* ball, float seconds);
};

}  // namespace rr
