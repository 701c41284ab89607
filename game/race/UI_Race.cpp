/*
 * Drives the race HUD from the race controller's calls, the local input and timed routines. Start
 * links to the controller, fills in the fixed texts and hides what the race reveals later. The
 * timed sequences are coroutines launched by plain methods, so the callers return at once. The
 * outcome reaches the rest of the game through Variables::place and Variables::raceFinished, which
 * are written before the menu scene is asked for.
 */
#include "game/race/UI_Race.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/character/PlayerCombat.h"
#include "engine/net/Network.h"
#include "engine/ui/Text.h"
#include "game/character/BoostUI.h"
#include "game/character/PlayerMovement.h"
#include "game/profile/Variables.h"
#include "game/race/GameManager.h"
#include "game/race/RaceRules.h"
#include "game/sound/AudioManager.h"

namespace rr {

namespace {

void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
void Show(Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
void PlayClip(GameObject* on, const char* clip) {
  if (!on) return;
  if (auto* a = on->GetComponent<Animation>()) a->Play(clip);
}
void PlayClip(Component* on, const char* clip) {
  if (on) PlayClip(&on->gameObject(), clip);
}

}  // namespace

// Without a GameManager object or component, gm stays null and the totals come from the RaceRules
// constants. The later methods test gm for the same reason.
void UI_Race::Start() {
  if (GameObject* g = GameObject::Find("GameManager")) gm = g->GetComponent<GameManager>();
  const int raceTime = gm ? gm->raceTime : RaceRules::kRaceTime;
  const int total = gm ? gm->numberOfPlayers : RaceRules::kNumberOfPlayers;
  if (timeClock) timeClock->text = RaceRules::ClockStartText(raceTime);
  if (playersTotal) playersTotal->text = std::to_string(total);
  Show(countDown, false);
  Show(endRaceText, false);
  Show(clock, false);
  Show(players, false);
  Show(fadeOut, false);
  Show(okButton, false);
  Show(punchPanel, false);
  Show(fadeIn, true);
}

void UI_Race::Update() {
  // Held, the key keeps the popup up even when "No" has just closed it: it comes back next frame.
  if (Input::BackPressed()) Show(exitPopUp, true);
  // J, the right mouse button and the gamepad's punch buttons do what the on-screen button does.
  if (Input::PunchPressed()) PunchButton();
}

// Does nothing until the race controller has a local player with a PlayerCombat component, so
// early presses are harmless.
void UI_Race::PunchButton() {
  if (!gm || !gm->player) return;
  if (auto* combat = gm->player->GetComponent<PlayerCombat>()) combat->AttackClosestEnemy();
}

// The message stays up until CountDown replaces it with "Ready?", two seconds into that routine.
void UI_Race::WaitingForPlayers() {
  if (!countDown) return;
  countDown->color = kRed;
  countDown->text = "Waiting for Players...";
  Show(countDown, true);
}

void UI_Race::StartCountDown() { StartCoroutine(CountDown()); }

// Counted from the call: "Ready?" at 2 s, "3" with the countdown sound at 3 s, "2" at 4 s, "1" at
// 5 s, "GO!" at 6 s, and the label goes at 7 s. A missing label skips its texts but not the waits,
// so the race still starts on time.
Routine UI_Race::CountDown() {
  co_await WaitForSeconds(2);
  if (countDown) {
    countDown->text = "Ready?";
    countDown->color = kRed;
  }
  Show(countDown, true);
  co_await WaitForSeconds(1);
  if (AudioManager* audio = AudioManager::Find()) audio->RaceCountdown();
  if (countDown) countDown->text = "3";
  co_await WaitForSeconds(1);
  if (countDown) countDown->text = "2";
  co_await WaitForSeconds(1);
  if (countDown) {
    countDown->color = kYellow;
    countDown->text = "1";
  }
  co_await WaitForSeconds(1);
  if (countDown) {
    countDown->color = kGreen;
    countDown->text = "GO!";
  }
  Show(clock, true);
  Show(players, true);
  // The race clock starts together with "GO!", one second before the label is hidden.
  if (gm) gm->StartRaceTime();
  co_await WaitForSeconds(1);
  Show(countDown, false);
}

void UI_Race::FinishRace() { StartCoroutine(FinishSequence()); }

// Shows "Finished" at once, the place after 1 s and the OK button after 2 s.
Routine UI_Race::FinishSequence() {
  Show(clock, false);
  if (endRaceText) endRaceText->text = "Finished";
  Show(endRaceText, true);
  PlayClip(endRaceText, "PopUp");
  co_await WaitForSeconds(1);
  // Read after the wait, so the place shown is the one the controller holds by then; without a
  // controller it is 0.
  const int place = gm ? gm->finishedPlace : 0;
  PlayClip(endRaceText, "PopUpHide");
  if (endRaceText) endRaceText->text = RaceRules::PlaceText(place);
  PlayClip(endRaceText, "PopUp");
  co_await WaitForSeconds(1);
  Show(okButton, true);
  PlayClip(okButton, "PopUp");
  // No wait separates showing OK from these writes, so the result is stored in the same step that
  // offers the way out.
  Variables::place = place;
  Variables::raceFinished = true;
}

// Unlike a finish, this has no waits: message, OK button and result come at once. It stores place
// -1, the same value as a forfeit.
void UI_Race::TimeUp() {
  if (endRaceText) {
    endRaceText->color = kRed;
    endRaceText->text = "Time Up!";
  }
  Show(endRaceText, true);
  Show(okButton, true);
  Variables::place = -1;
  Variables::raceFinished = true;
  if (gm && gm->playerMovemment) gm->playerMovemment->DisableInputs();
}

void UI_Race::ShowBoostIcon(CollectableType type, float maxTime) {
  if (!boost) return;
  if (auto* ui = boost->GetComponentInChildren<BoostUI>(true)) ui->StartBoost(type, maxTime);
}

void UI_Race::OkButton() { LeaveToMenu(); }

void UI_Race::PopUpExitYesButton() {
  // Leaving from the popup forfeits the race, even one already finished.
  Variables::place = -1;
  Variables::raceFinished = true;
  LeaveToMenu();
}

void UI_Race::PopUpExitNoButton() {
  if (exitPopUp)
    if (auto* a = exitPopUp->GetComponentInChildren<Animation>()) a->Play("PopUpHide");
  // The popup is deactivated by a routine 0.2 s later, which leaves the hide clip time to be seen.
  StartCoroutine(HideExitPopUp());
}

Routine UI_Race::HideExitPopUp() {
  co_await WaitForSeconds(0.2f);
  Show(exitPopUp, false);
}

// Stores no result itself: the exit popup writes one just before calling, and OK relies on
// FinishSequence or TimeUp, which reveal that button.
void UI_Race::LeaveToMenu() {
  Show(fadeOut, true);
  if (Network::InRoom()) Network::LeaveRoom();
  SceneManager::LoadSceneAsync(0);
}

}  // namespace rr
