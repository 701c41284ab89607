#pragma once
// The racer's punching: at most once a second and only while running, a punch turns to the side
// of the nearest other racer (on world x), plays on every device through "AttackRPC", and the
// punch clip switches the punching hand's trigger on at the impact frame. The local player's punch
// shows the HUD's refill bar.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/common/KnockDirection.h"

namespace rr {

class Collider;
class PlayerMovement;
class UI_Race;

class PlayerCombat : public Component {
 public:
  Collider* rightHandCollider = nullptr;  // hand triggers of the shown skin (the skin selector sets them)
  Collider* leftHandCollider = nullptr;
  float time = 0;                 // s since the last punch (since creation at first)
  bool isMenu = false;            // the menu character keeps no punch clock
  float punchRefresh = 1;         // s, the cooldown
  bool canPunchDelay = false;     // the cooldown has run out
  bool canPunch = false;          // punching is switched on (PlayerMovement.EnablePunch / DisablePunch)
  bool isRightTarget = false;     // the last punch went right: picks the hand
  UI_Race* uiRace = nullptr;      // the race HUD

  void Start() override;
  void Update() override;

  void AttackClosestEnemy();
  void AttackRPC();
  void EnableHandCollider();
  void DisableHandCollider();
  void GetHit(KnockDirection knockerDirection);
  void DisableColliders();

 private:
  Routine SetUpHands();
  PlayerMovement* movement_ = nullptr;
};

}  // namespace rr
