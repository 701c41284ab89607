/*
 * Mirrors the timer's state on screen by polling: each Update advances the timer, then Refresh
 * copies its state to the button, the text and the slots. The slots are built once, in Start, and
 * a slot's position in slotObjects_ is the index of its gift. ShowReward and HideReward work the
 * card apart from that cycle.
 */
#include "engine/rewards/TimedRewardsPanel.h"

#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "engine/rewards/TimedRewards.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace rr {

void TimedRewardsPanel::Awake() {
  if (!timer) timer = GetComponent<TimedRewards>();
}

void TimedRewardsPanel::Start() {
  if (!timer) {
    spdlog::error("TimedRewardsPanel on '{}' has no timer", gameObject().name);
    return;
  }
  timer->UpdateTimer();  // initialises it when its own start has not run yet
  // Has to follow UpdateTimer, because the timer's gift list is empty until it has been
  // initialised.
  BuildSlots();
  Refresh();
}

void TimedRewardsPanel::BuildSlots() {
  if (!slots || slotTemplate.empty()) return;
  for (size_t i = 0; i < timer->rewards().size(); ++i) {
    const TimedReward& r = timer->rewards()[i];
    GameObject* slot = world().Instantiate(slotTemplate, {0, 0, 0}, {1, 0, 0, 0}, &slots->transform());
    // Stopping here, not skipping one gift, keeps slot positions equal to gift indexes, which
    // Refresh relies on.
    if (!slot) return;
    slot->name = "Slot" + std::to_string(i);
    if (Transform* icon = slot->transform().Find("Icon"))
      if (auto* img = icon->gameObject().GetComponent<Image>()) img->SetSprite(r.sprite);
    // An amount of 150 shows as "x150"; a gift without a positive amount shows its unit instead.
    if (Transform* amount = slot->transform().Find("Amount"))
      if (auto* t = amount->gameObject().GetComponent<Text>()) t->text = r.amount > 0 ? "x" + std::to_string(r.amount) : r.unit;
    slotObjects_.push_back(slot);
  }
  if (auto* layout = slots->GetComponent<LayoutGroup>()) layout->Arrange();
}

void TimedRewardsPanel::Update() {
  // Start has already logged the missing timer, and Refresh uses the pointer unchecked.
  if (!timer) return;
  timer->UpdateTimer();
  Refresh();
}

void TimedRewardsPanel::Refresh() {
  bool ready = timer->canClaim();
  if (claimButton) claimButton->interactable = ready;
  if (timeText) timeText->text = ready ? readyText : waitingText + timer->RemainingText();
  for (size_t i = 0; i < slotObjects_.size(); ++i)
    if (Transform* next = slotObjects_[i]->transform().Find("Next"))
      next->gameObject().SetActive(int(i) == timer->nextIndex());
}

void TimedRewardsPanel::ShowReward(int index, const std::string& text) {
  if (rewardIcon) {
    // TimedRewards passes on the claimed index as it was given, so it may lie outside the list;
    // the card and its text still appear then.
    bool known = timer && index >= 0 && index < int(timer->rewards().size());
    rewardIcon->SetSprite(known ? timer->rewards()[size_t(index)].sprite : "");
  }
  if (rewardText) rewardText->text = text;
  if (rewardPanel) rewardPanel->SetActive(true);
}

void TimedRewardsPanel::HideReward() {
  if (rewardPanel) rewardPanel->SetActive(false);
}

}  // namespace rr
