/*
 * Reveals the race results step by step. Start hides every part, writes the place line and starts
 * one coroutine, which shows the parts in order against a ScriptClock. Parts that are not set are
 * passed over, but their waits still run, so the timing does not depend on them.
 */
#include "game/menu/RaceCompletePopUp.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuManager.h"
#include "game/menu/RacePayout.h"
#include "game/menu/ScriptClock.h"
#include "game/profile/Variables.h"
#include "game/race/RaceRules.h"

namespace rr {

namespace {
constexpr double kFirstWait = 3, kStep = 0.5, kQuick = 0.2;  // s
}  // namespace

void RaceCompletePopUp::Start() {
  DisableAll();
  ShowPopUp();
  menu = MenuManager::Find();
}

void RaceCompletePopUp::Show(GameObject* g) {
  if (g) g->SetActive(true);
}

void RaceCompletePopUp::Show(Text* t) {
  if (t) t->gameObject().SetActive(true);
}

void RaceCompletePopUp::DisableAll() {
  for (GameObject* g : {popUp, starsPanel, star1, star2, star3, rewardPanel, coinIcon, adButton, closeButton, expPanel})
    if (g) g->SetActive(false);
  for (Text* t : {place, reward, rewardValue, expValue})
    if (t) t->gameObject().SetActive(false);
}

void RaceCompletePopUp::ShowPopUp() {
  if (place) place->text = RaceRules::PlaceText(Variables::place);
  StartCoroutine(PopUpAnimations());
}

Routine RaceCompletePopUp::PopUpAnimations() {
  // Measured from the start, so frame lengths do not add up over the dozen steps.
  ScriptClock script;
  // Place 1 gives 4 − 1 = 3 stars, place 3 gives one, and place 4 or no finish gives none. The
  // result never exceeds 3, the size of starObjects below.
  const int stars = RacePayout::Stars(Variables::place);
  co_await script.Wait(kFirstWait);
  Show(popUp);
  co_await script.Wait(kStep);
  Show(place);
  co_await script.Wait(kStep);
  Show(starsPanel);
  // The stars come quickly one after another; the last one, or the empty panel, stays a moment.
  GameObject* const starObjects[] = {star1, star2, star3};
  for (int i = 0; i < stars; ++i) {
    co_await script.Wait(kQuick);
    Show(starObjects[i]);
  }
  // Counted from the last star: the reward panel comes at 5.1 s for first place and at 4.5 s
  // without stars.
  co_await script.Wait(kStep);
  Show(rewardPanel);
  Show(reward);
  co_await script.Wait(kQuick);
  Show(rewardValue);
  Show(coinIcon);
  co_await script.Wait(kQuick);
  Show(expPanel);
  co_await script.Wait(kQuick);
  Show(expValue);
  co_await script.Wait(kStep);
  Show(adButton);
  co_await script.Wait(kStep);
  Show(closeButton);
  // Set only after the last control is shown, so revealed() stays false during the whole sequence.
  revealed_ = true;
}

void RaceCompletePopUp::GiveRewardMode(int rewardAmount) {
  if (icon) icon->SetSprite("Images/coin");
  if (adRewardValue) adRewardValue->text = std::to_string(rewardAmount);
}

}  // namespace rr
