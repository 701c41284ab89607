/*
 * Carries a timed gift from the claim press, through an advert, to the profile. ClaimButton
 * remembers which reward is next and asks for the advert; AfterAd then claims that reward on the
 * panel's timer, shows it, credits it and saves. The timer's Claim decides whether anything is
 * paid, so it has to come before the display and the credit.
 */
#include "game/menu/TimedGift.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/animation/Animation.h"
#include "engine/rewards/TimedRewards.h"
#include "engine/rewards/TimedRewardsPanel.h"
#include "engine/ui/Button.h"
#include "game/menu/GoogleAds.h"
#include "game/menu/MenuLink.h"
#include "game/profile/Variables.h"

namespace rr {

void TimedGift::Awake() {
  if (!panel) panel = GetComponent<TimedRewardsPanel>();
  if (!container) container = &gameObject();
}

void TimedGift::ClaimButton() {
  if (!panel || !panel->timer) return;
  // The index is taken before the advert starts, so the reward paid is the one that was next at
  // the press.
  selectedIndex = panel->timer->nextIndex();
  MenuLink::ClickSpecial();
  if (GoogleAds* ads = GoogleAds::Find()) {
    ads->WatchTimedReward();
  } else {
    spdlog::warn("Gift: the scene has no GoogleAds; the gift is given without an advert");
    AfterAd();
  }
}

std::string TimedGift::RewardLine(const TimedReward& r) {
  // An amount of 0 prints the unit alone, while 1 already prints the number, as in "You got 1
  // Stars!".
  return r.amount < 1 ? fmt::format("You got {0}!", r.unit) : fmt::format("You got {0} {1}!", r.amount, r.unit);
}

void TimedGift::Credit(const TimedReward& r) {
  // Units are matched by exact text, including case; a unit outside these three leaves the profile
  // unchanged.
  if (r.unit == "Coins") Variables::coins += r.amount;
  else if (r.unit == "Stars") Variables::stars += r.amount;
  else if (r.unit == "Energy Drink") Variables::energyDrinks += r.amount;
}

void TimedGift::AfterAd() {
  if (!panel || !panel->timer) return;
  TimedRewards& timer = *panel->timer;
  // Without a remembered claim the timer's next reward is used. An empty reward list fails the
  // check below even at index 0.
  int index = selectedIndex >= 0 ? selectedIndex : timer.nextIndex();
  if (index >= int(timer.rewards().size())) {
    spdlog::error("Gift: no reward {} in the timer '{}'", index, timer.timerId);
    return;
  }
  if (panel->claimButton) panel->claimButton->interactable = false;
  // One gift per countdown: a second after-advert step (a claim pressed again while the first
  // advert's delayed step was pending) finds the countdown running and pays nothing.
  if (!timer.Claim(index)) return;
  selectedIndex = -1;
  const TimedReward reward = timer.rewards()[size_t(index)];
  panel->ShowReward(index, RewardLine(reward));
  Credit(reward);
  Variables::Save();
  MenuLink::UpdateValues();
}

void TimedGift::CloseButton() {
  if (content)
    if (auto* a = content->GetComponent<Animation>()) a->Play("PopUpHide");
  if (GameObject* buttons = menuButtons ? menuButtons : MenuLink::MainMenuButtons()) buttons->SetActive(true);
  MenuLink::ClickSimple();
  // The 0.3 second delay keeps the container active while the hide animation plays.
  Invoke("HideContainer", 0.3f);
}

void TimedGift::HideContainer() {
  if (panel) panel->HideReward();
  if (container) container->SetActive(false);
}

}  // namespace rr
