#pragma once
// The race HUD, on the "GameManager" object beside the race controller that drives it: the fade
// in, the waiting message, the countdown that starts the race clock, the clock and place panels,
// the finish and time-up messages with the OK button, and the exit popup held open by the back key.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/common/CollectableType.h"

namespace rr {

class GameManager;
class GameObject;
class Text;

class UI_Race : public Component {
 public:
  // Label colours.
  static constexpr Color kRed{0.830f, 0.168f, 0.182f, 1};
  static constexpr Color kYellow{0.915f, 0.778f, 0.117f, 1};
  static constexpr Color kGreen{0.209f, 0.689f, 0.101f, 1};

  GameObject* clock = nullptr;          // the clock panel
  GameObject* players = nullptr;        // the place panel: live place over total racers
  Text* timeClock = nullptr;            // the clock text; the race controller writes it
  Text* countDown = nullptr;            // waiting message and countdown
  Text* playersFinished = nullptr;      // the live place; the race controller writes it
  Text* playersTotal = nullptr;         // total racers
  Text* endRaceText = nullptr;          // finish and time-up messages; has "PopUp"/"PopUpHide" clips
  GameObject* fadeOut = nullptr;        // fade-to-black shown when leaving
  GameObject* fadeIn = nullptr;         // fade-from-black shown at scene start
  GameObject* okButton = nullptr;       // OK after the race; has a "PopUp" clip
  GameObject* punchPanel = nullptr;     // the punch cool-down bar, shown by the punch code
  GameObject* exitPopUp = nullptr;      // asks whether to leave; a child has a "PopUpHide" clip
  GameObject* boost = nullptr;          // the boost indicator (its BoostUI component)
  GameManager* gm = nullptr;            // the race controller, found at scene start

  void Start() override;
  void Update() override;

  // Called by the race controller.
  void WaitingForPlayers();
  void StartCountDown();
  void FinishRace();
  void TimeUp();
  // Called by pick-ups: forwards to the boost indicator.
  void ShowBoostIcon(CollectableType type, float maxTime);

  // Button handlers.
  void OkButton();
  void PopUpExitYesButton();
  void PopUpExitNoButton();
  void PunchButton();  // the local racer punches

 private:
  Routine CountDown();
  Routine FinishSequence();
  Routine HideExitPopUp();
  void LeaveToMenu();
};

}  // namespace rr
