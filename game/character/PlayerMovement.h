#pragma once
// The racer's motor: turns joystick (or bot) input into motion of the racer's body, drives the
// animation parameters and holds the capability flags that the race, the course and the reactions
// switch. Every racer copy carries one, and so does the menu character (with `isMenu` set).
//
// Frame:  ground probe → input → face travel direction → jump / falling / turning → speed model
//         and steering smoothing → finish slow-down → bot driver → pull towards nextPosition
//         → boost clock.
// Step:   the body is moved by _inputs × Speed × step time (a positional move; gravity, jumps and
//         pushes act on top of it through the body's velocity).
//
// Only the copy this device controls moves; while offline every copy does. The motor streams no
// state of its own: other devices see a racer through its template's replication.
//
// The same class, in more files: PlayerMovementReactions.cpp (knock-downs, rag-doll, pushes,
// glass, respawn, get-up, stuns), PlayerMovementBot.cpp (the bot driver's clocks),
// PlayerMovementClimb.cpp (ladders and tops).
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/character/ClimbType.h"
#include "game/common/KnockDirection.h"

namespace rr {

class Animator;
class AudioManager;
class Collider;
class GameObject;
class PlayerCombat;
class Rigging;
class Rigidbody;
class Transform;

class PlayerMovement : public Component {
 public:
  // --- who this racer is ---
  bool isMenu = false;          // the menu character: physics off, no motion
  bool isBot = false;           // driven by the bot driver; never jumps from the joystick
  bool isEnemy = false;         // a bot or a copy not controlled here
  bool isReadyToStart = false;  // its owner has declared itself ready
  Animator* anim = nullptr;     // the racer's animation controller; template

  // --- input ---
  float foward = 0;                  // forward input: 0 stopped, 1 running, 0.3 stumbling walk
  float verticalMovement = 0;        // upward input in units of Speed; 0 except while climbing
  float verticalJoystick = 0;        // -1..1: > 0.7 jumps, < 0 slows down
  float horizontalJoystick = 0;      // -1..1: desired steering
  float horizontalJoystickPost = 0;  // smoothed steering that is applied
  float horizontalAdd = 0;           // extra sideways input from a conveyor
  float fowardAdd = 0;               // extra forward input from a conveyor
  bool canRotate = false;            // steering and turning allowed
  bool canJump = false;              // a jump may start
  bool isFinished = false;           // crossed the finish line or time ran out

  // --- facing ---
  Quaternion leftRotation = Quat::Euler(0, -45, 0);
  Quaternion rightRotation = Quat::Euler(0, 45, 0);
  Quaternion fowardRotation = Quat::identity;
  Quaternion currentRotation = Quat::identity;  // the facing the character turns towards

  // --- ground ---
  unsigned Ground = 0;        // layer mask of what counts as ground; template
  unsigned PlayerMask = 0;    // layer mask of racers: standing on one counts as ground; template
  float GroundDistance = 0.4f;  // m, radius of the ground probe
  bool _isGrounded = false;
  bool _isOnPlayer = false;
  bool isFalling = false;     // in the air (drives "IsFalling")
  bool isClimbing = false;
  bool knocking = false;      // a knock-up is in progress
  bool pointerDown = false;   // fast steering response

  // --- capabilities and speed ---
  bool canRun = false;         // running allowed; punching needs it too
  bool canGetKnocked = false;  // a knock-down may start
  float Speed = 5;             // m/s, current speed
  float originalSpeed = 0;     // m/s, the racer's base speed (SetSpeed)
  float boostSpeed = 0;        // m/s added to the base speed while a speed boost runs
  float JumpHeight = 6;        // jump strength (the jump rises JumpHeight / 2 m without drag)
  float boostJump = 0;         // added to JumpHeight while a jump boost runs
  float DashDistance = 0;      // how far a push throws the racer; template

  // --- parts of the racer ---
  Rigidbody* _body = nullptr;             // the racer's body; taken at creation
  Vector3 _inputs{0, 0, 0};               // the frame's input: x sideways, y up, z forward
  Transform* _groundChecker = nullptr;    // centre of the ground probe, at the feet; template
  Rigging* rigging = nullptr;             // the rag-doll; set by the rigging itself
  Collider* playerCollider = nullptr;     // the solid collider; template
  GameObject* marker = nullptr;           // shown over the local racer only; template
  Vector3 respawnPosition{0, 0, 0};       // the last checkpoint passed
  bool isCollisionActive = false;         // pushes are accepted
  float botJumpTimer = 0, botPunchTimer = 0, botTurnTimer = 0;  // s, bot action clocks
  AudioManager* audio = nullptr;          // the scene's sound desk, if there is one
  bool moveToNextPosition = false;        // pull towards nextPosition every frame
  Vector3 nextPosition{0, 0, 0};

  // --- the running boost ---
  bool boostActive = false;
  float boostMaxTime = 0;      // s, the boost's length
  float boostCurrentTime = 0;  // s since the boost began

  // --- tuning of the reactions ---
  // Friction of the solid collider while the racer lies on the floor after a knock-down: the
  // throw then reads as a slide that the floor brakes, a few metres, rather than a glide on ice.
  float downFriction = 3.5f;

  // What happened to this racer during the race; the run report reads it.
  struct RaceStats {
    int knockDowns = 0;     // knock-downs that took effect
    int punchesLanded = 0;  // this racer's punches that knocked another racer down
    int falls = 0;          // drops into a fall-out zone
    int respawns = 0;       // put back at a checkpoint
    int climbs = 0;         // climbs started (a ladder and the top after it count once)
    // Knock-downs by the course's pieces, by the piece's name ("CannonBall", "Door_Vertical",
    // "KnockPad3"): which hazards knock racers down, for the report and the section designers.
    std::map<std::string, int> knockedDownBy;
  };
  RaceStats stats;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Race.
  void StartRace();
  void FinishRace(bool timeUP);
  void SetSpeed(int speed);

  // Reactions to the course and the other racers. None checks ownership: every copy reacts, and
  // only the copy that is moved here shows it to the others.
  void KnockDown(KnockDirection knockdirection, int force);  // force is not used
  void Disassemble();
  void Push(bool fromRight);
  void GlassFall();
  void Respawn();
  void GetUp();
  void KnockUp();
  void KnokBack();
  void GetHit();
  void GetPunch(bool fromRight);
  void DisableColliders(Rigging* rigging);
  void EnableKnockDown() { canGetKnocked = true; }
  void EnablePushes() { isCollisionActive = true; }
  void GetUpIfStillDown();  // scheduled by a knock-down; see kLongestDown
  // s after a knock-down by which its clips have always brought the racer back (they take about 2)
  static constexpr float kLongestDown = 3.5f;
  static constexpr float kLongestClimb = 15;  // m above where a climb began: no ladder is taller
  // The velocity change that throws the racer `distance` m along the unit `direction` under the
  // body's drag (none without drag); Δt is the engine's delta time of the moment.
  Vector3 DashVelocity(const Vector3& direction, float distance) const;

  // The bot driver (the frame runs on the room host only).
  void BotJump();
  void BotTurn();

  // Climbing: a climbing volume starts it, the climb clips' events end it.
  void Climb(ClimbType type, Vector3 nextPosition);
  void ClimbEnd();

  // Capability switches.
  void DisableInputs();
  void EnableInput();
  void EnableMovement();
  void DisableMovement();
  void EnableRun();
  void DisableRun();
  void EnablePunch();
  void DisablePunch();
  void EnableRotation() { canRotate = true; }
  void DisableRotation() { canRotate = false; }
  void EnableJump() { canJump = true; }
  void DisableJump() { canJump = false; }

  // Input hooks for the scene data and the course.
  void PointerDown(bool down) { pointerDown = down; }
  void AddHorizontal(float add) { horizontalAdd = add; }
  void AddFoward(float add) { fowardAdd = add; }
  void Jump();
  void MoveToEndPosition() { moveToNextPosition = true; }
  void StopMoveToEndPosition() { moveToNextPosition = false; }
  void StopVertical() { verticalMovement = 0; }

  // Boosts: one at a time; a second one while a boost runs is ignored.
  void BoostSpeed(int value, float time);
  void BoostJump(int value, float time);

  // Whether this device moves this copy: always offline, else only the copy it controls.
  bool MovesHere() const;
  // Controlled by this device (a racer without a network identity counts as local).
  bool IsOwnedLocally() const;

  // The creation speed that ratings are added to.
  static constexpr float kStartSpeed = 5;   // m/s
  static constexpr float kStartJump = 6;

 private:
  void GroundProbe();
  void SpeedAndSteering();
  void Turn();
  void BoostClock();
  void BotDriverFrame();
  void BotPunch();
  PlayerCombat* Combat() const;
  void DisableAnimatorController();
  void EnableAnimatorController();
  void ThrowBy(const Vector3& velocityChange);
  void SetDown(bool down);

  Routine FallingAfter(float delay);
  Routine EnableInputAfter(float delay);
  Routine EnablePunchAfter(float delay);
  Routine FinishAfter(float delay, bool timeUP);
  Routine GetUpWithDelay(float delay);
  Routine DisableRunTime(float delay);
  Routine PushRoutine(bool fromRight);
  Routine GlassFallRoutine();
  Routine BotJumpRoutine();
  Routine BotTurnOff();

  float standFriction_ = -1;  // the solid collider's own friction while it is down; -1 standing
  bool down_ = false;         // knocked down and not up again yet
  float climbFrom_ = 0;       // the height the current climb began at

  void AnimBool(const char* name, bool value);
  void AnimTrigger(const char* name);
  void AnimFloat(const char* name, float value);
};

}  // namespace rr
