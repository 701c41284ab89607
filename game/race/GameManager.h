#pragma once
// The race controller, on the race scene's "GameManager" object: creates this device's racer (and
// the bots on the room host) on the starting grid, waits for the camera intro to reach the start
// trigger and for the race start time, hands over to the HUD's countdown, runs the race clock and
// the live place, and ends the race at the finish line or when the time is up. Every way out
// leaves the room and loads the menu, with the outcome in Variables.place / raceFinished.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace rr {

class AudioManager;
class FloatingJoystick;
class FollowCamera;
class GameObject;
class PlayerMovement;
class Transform;
class UI_Race;

class GameManager : public Component {
 public:
  bool online = true;                   // runs inside a room: creates the local racer, reads the start time
  std::string playerTemplate = "Racer"; // the racer template; its name is the network template name
  Transform* startPosition = nullptr;   // origin of the starting grid
  FloatingJoystick* joystick = nullptr; // the local racer's steering control
  GameObject* punchButton = nullptr;    // the on-screen PUNCH button: shown and hidden with the joystick
  FollowCamera* freeLook = nullptr;     // the camera that follows the local racer
  GameObject* player = nullptr;         // the local racer, once created
  AudioManager* audio = nullptr;        // the scene's sound desk
  int numberOfPlayers = 10;             // racers per race; set at scene start
  int maxServerTimeToStart = 0;         // ms of server time: the race start time from the room
  float startTime = 0;                  // s of engine time at "GO!"
  int raceTime = 120;                   // s, race length; set at scene start
  int leftTime = 120;                   // s left
  int seconds = 0;                      // elapsed whole seconds modulo 60
  int minutes = 0;                      // elapsed whole minutes
  int finishedPlace = 0;                // the local racer's place at the finish line
  int currentPlace = 1;                 // the local racer's live place, 1..10
  GameObject* fireworks = nullptr;      // finish effects, shown when the local racer finishes
  GameObject* fireworks2 = nullptr;
  bool raceTimeStarted = false;         // the race clock runs (from "GO!")
  bool exitOnPause = false;             // resuming the app after a pause leaves the race
  bool ready = false;                   // the camera reached the start trigger, ready declared
  bool waitingPlayers = true;           // the countdown has not been started yet
  bool finished = false;                // the race is over for this device
  int playerFinished = 0;               // racers this device has seen cross the finish line
  PlayerMovement* playerMovemment = nullptr;  // the local racer's motor
  UI_Race* UI = nullptr;                // the HUD on the same object
  GameObject* noInternet = nullptr;     // notice shown while there is no network
  GameObject* playerInstance = nullptr; // the racer created last

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnApplicationPause(bool paused) override;

  // Called by the course triggers and the HUD.
  void ReadyToStart();
  void StartRaceTime();
  void PlayerFinished();
  void Finish();
  // Scheduled one second after the scene starts: too few racers leave the race. Online, until the
  // race start time, it waits a second more for racers still on their way instead.
  void CheckPlayers();
  void LeaveRace();

  // The speed level announced for the selected skin: the profile file's, else the skin table's
  // (a profile that never went through a save).
  static int SelectedSkinSpeed();

  // Every racer in the scene at once: at "GO!", and stopped and idling at time up.
  void EnableAllPlayers();
  void DisableAllPlayers();

 private:
  void CreateLocalRacer();
  void CreateBots();
  Vector3 SlotPosition(int index) const;
  void WaitForStart();
  void RunClock();
  void UpdateLivePlace();
  void TimeUp();
  // The racer's on-screen controls, the joystick and the PUNCH button, come and go together.
  void ShowControls(bool on);
  Routine MusicDown();
  Routine Fireworks();
};

}  // namespace rr
