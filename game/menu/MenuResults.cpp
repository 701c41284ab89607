// The results of a race, as the menu scene starts after it. A finished race celebrates the place
// (fireworks for the winner, confetti for second, god rays for third; the others commiserate),
// reports it, and opens the results popup, which grants the experience at once (saved with the
// profile in the same frame, so it is kept even if the popup is never closed) and pays coins and
// stars when the player closes it, or twice the coins and the experience again after an
// interstitial advert. A race left or timed out (place −1) only commiserates and reports.
#include <algorithm>
#include <memory>

#include <spdlog/spdlog.h>

#include "engine/analytics/Analytics.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Effects.h"
#include "game/menu/CameraMovement.h"
#include "game/menu/GoogleAds.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuPlayer.h"
#include "game/menu/RaceCompletePopUp.h"
#include "game/menu/RacePayout.h"
#include "game/menu/RemoteVariables.h"
#include "game/profile/LevelManager.h"
#include "game/profile/Variables.h"
#include "game/sound/AudioManager.h"

namespace rr {

namespace {

void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

RaceCompletePopUp* PopUpOf(GameObject* g) { return g ? g->GetComponent<RaceCompletePopUp>() : nullptr; }

// Coin and star icons that fly into the top bar; past this many each one stands for several.
constexpr int kMostIcons = 12;

}  // namespace

void MenuManager::CheckFinishedRace() {
  if (AudioManager* a = Audio()) a->PlayMainMusicMenu();
  if (!Variables::raceFinished) {
    Show(loadingScreen, true);
    return;
  }
  Show(menuUI, false);
  const int place = Variables::place;
  switch (place) {
    case 1: Show(fireworksFX, true); break;
    case 2: Show(confettiFX, true); break;
    case 3: Show(godRayFX, true); break;
    default: break;
  }
  const bool podium = place >= 1 && place <= 3;
  if (AudioManager* a = Audio()) podium ? a->WinSound() : a->LoseSound();
  if (menuPlayer) podium ? menuPlayer->RandomVictoryAnimation() : menuPlayer->RandomDefeatAnimation();
  Analytics::LogEvent("race_result", {{"place", place}});
  results_ = {};
  results_.place = place;
  // Only the places 1 to 10 pay (and divide by the place); anything else is a race that was left.
  if (!RacePayout::Pays(place)) {
    if (AudioManager* a = Audio()) a->LoseSound();
    if (menuPlayer) menuPlayer->RandomDefeatAnimation();
    Show(menuUI, true);
  } else {
    if (auto* camera = GetComponent<CameraMovement>()) camera->CameraToShop();
    if (menuPlayer) menuPlayer->Shop();
    ShowFinishedRacePopUp();
  }
  UpdateValues();
  Variables::Save();  // keeps the experience granted as the popup opened
}

void MenuManager::ShowFinishedRacePopUp() {
  const int place = Variables::place;
  if (!RacePayout::Pays(place)) return;
  Show(raceCompletePopUp, true);
  resultsOpen_ = true;
  resultsPaid_ = false;
  if (auto* ads = GetComponent<GoogleAds>()) ads->CheckInterstialdAd();
  RaceCompletePopUp* popUp = PopUpOf(raceCompletePopUp);
  coinsReward = RacePayout::Coins(coinsRewarBase, place);
  const int exp = RacePayout::Exp(Variables::level, place);
  if (popUp) {
    if (popUp->rewardValue) popUp->rewardValue->text = std::to_string(coinsReward);
    if (popUp->adReward) popUp->adReward->text = "x2";
    if (popUp->expValue) popUp->expValue->text = "+" + std::to_string(exp);
  }
  GrantExp(exp);
  results_.exp = exp;
}

void MenuManager::CloseAdPopUp() { PayResults(false); }

void MenuManager::UserWatchAdButton() {
  if (!resultsPending()) return;
  auto* ads = GetComponent<GoogleAds>();
  if (remoteVariables && remoteVariables->googleAds && ads) ads->WatchInterstialAd();
  else GiveAdReward();
}

void MenuManager::GiveAdReward() { PayResults(true); }

void MenuManager::GrantExp(int exp) {
  if (auto* levels = GetComponent<LevelManager>()) {
    levels->GainExp(exp);
    return;
  }
  spdlog::error("MenuManager: no LevelManager beside the menu; the race's experience is added without levels");
  Variables::exp += exp;
}

// The normal payout (the popup's close control) or the double one (after the advert): twice the
// coins and the experience a second time. One payout per results: the controls stay on the hidden
// panel, and the advert's closing may arrive as well.
void MenuManager::PayResults(bool doubled) {
  if (!resultsPending()) return;
  resultsPaid_ = true;
  results_.doubled = doubled;
  const int place = Variables::place, coinsBefore = Variables::coins, starsBefore = Variables::stars;
  coinsReward = RacePayout::Coins(coinsRewarBase, place);
  Variables::coins += (doubled ? 2 : 1) * coinsReward;
  if (doubled) {
    // Computed again: a level gained by the first grant counts.
    const int exp = RacePayout::Exp(Variables::level, place);
    GrantExp(exp);
    results_.exp += exp;
  }
  Variables::stars += RacePayout::Stars(place);
  if (RaceCompletePopUp* popUp = PopUpOf(raceCompletePopUp)) PlayClip(popUp->popUp, "PopUpHide");
  for (GameObject* fx : {fireworksFX, godRayFX, confettiFX}) Show(fx, false);
  Show(coinsFX, doubled);
  Show(menuUI, true);
  Variables::Save();
  UpdateValues();
  if (auto* camera = GetComponent<CameraMovement>()) camera->CameraToMain();
  if (menuPlayer) menuPlayer->Main();
  FinishPayout(coinsBefore, starsBefore);
}

void MenuManager::SkippedAd() { Variables::adFinishedOK = false; }

void MenuManager::FinishPayout(int coinsBefore, int starsBefore) {
  results_.coins = Variables::coins - coinsBefore;
  results_.stars = Variables::stars - starsBefore;
  // The popup's controls would still answer Enter or the autopilot under the hidden panel.
  if (RaceCompletePopUp* popUp = PopUpOf(raceCompletePopUp)) {
    Show(popUp->adButton, false);
    Show(popUp->closeButton, false);
  }
  if (AudioManager* a = Audio()) a->CollectReward();
  FlyToCounter(coins, coinsBefore, Variables::coins, "Images/coin");
  FlyToCounter(stars, starsBefore, Variables::stars, "Images/star");
}

// The paid amount leaves the popup's reward line as icons and the counter counts up as they land;
// the last one leaves it on the profile's value.
void MenuManager::FlyToCounter(Text* counter, int before, int after, const char* sprite) {
  const int paid = after - before;
  auto* target = counter ? counter->gameObject().GetComponent<RectTransform>() : nullptr;
  RaceCompletePopUp* popUp = PopUpOf(raceCompletePopUp);
  auto* from = popUp && popUp->rewardValue ? popUp->rewardValue->gameObject().GetComponent<RectTransform>() : nullptr;
  // Without a screen canvas nothing flies (headless tests build bare counters): the value stands.
  auto* canvas = target ? target->gameObject().GetComponentInParent<Canvas>() : nullptr;
  if (paid <= 0 || !from || !canvas || canvas->worldSpace) return;
  const int icons = std::min(paid, kMostIcons);
  counter->text = std::to_string(before);
  auto landed = std::make_shared<int>(0);
  Effects::CoinsToCounter(from->rect().center(), *target, icons, [this, counter, before, paid, icons, landed] {
    ++*landed;
    if (*landed >= icons) {
      UpdateValues();
      return;
    }
    counter->text = std::to_string(before + paid * *landed / icons);
  }, sprite);
}

}  // namespace rr
