// The reward panel follows its timer: the claim control, the line above it, the gift slots.
#include "engine/core/SceneLoader.h"
#include "engine/rewards/TimedRewardsPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/rewards/TimerFixture.h"

namespace rr::test {
namespace {

// Drives a TimedRewardsPanel through the hand-moved clock of TimerFixture and reads the result off
// the widgets. Panel() wires timer and panel onto one object and runs the first frame; a test then
// claims or passes time, steps one more frame and looks again. That frame matters, because the
// checks expect the widgets to match the timer only after it has run.
class TimedRewardsPanelTest : public TimerFixture {
 protected:
  void SetUp() override {
    TimerFixture::SetUp();
    // The child names matter: Shown and Amount look children up by these exact names and
    // dereference the result, so a renamed child breaks the helpers.
    Templates::RegisterBuilder("TestRewardSlot", [](World& w) {
      GameObject* slot = w.CreateObject("Slot");
      slot->AddComponent<RectTransform>();
      w.CreateObject("Icon", &slot->transform())->AddComponent<Image>();
      w.CreateObject("Amount", &slot->transform())->AddComponent<Text>();
      w.CreateObject("Next", &slot->transform());
      return slot;
    });
  }
  TimedRewardsPanel* Panel() {
    GameObject* g = world->CreateObject("TimedRewards");
    auto* timer = g->AddComponent<TimedRewards>();
    timer->timerId = "Gift";
    auto* p = g->AddComponent<TimedRewardsPanel>();
    p->timeText = world->CreateObject("Time")->AddComponent<Text>();
    p->claimButton = world->CreateObject("Claim")->AddComponent<Button>();
    p->slots = world->CreateObject("Slots");
    p->slotTemplate = "TestRewardSlot";
    p->rewardPanel = world->CreateObject("RewardCard");
    // Starts hidden so that ShowReward has a visible change to make.
    p->rewardPanel->SetActive(false);
    p->rewardIcon = world->CreateObject("RewardIcon")->AddComponent<Image>();
    p->rewardText = world->CreateObject("RewardText")->AddComponent<Text>();
    // Every field is set before this first frame, so the timer and the panel start with their id,
    // widgets and template in place.
    world->StepFrames(1);
    return p;
  }
  static bool Shown(GameObject* slot, const char* child) {
    return slot->transform().Find(child)->gameObject().activeSelf();
  }
  static std::string Amount(GameObject* slot) {
    return slot->transform().Find("Amount")->gameObject().GetComponent<Text>()->text;
  }
};

TEST_F(TimedRewardsPanelTest, TheClaimControlWorksOnlyWhileAGiftIsReady) {
  TimedRewardsPanel* p = Panel();
  EXPECT_TRUE(p->claimButton->IsInteractable());
  EXPECT_EQ(p->timeText->text, "Reward Ready!");
  ASSERT_TRUE(p->timer->Claim(p->timer->nextIndex()));
  world->StepFrames(1);
  EXPECT_FALSE(p->claimButton->IsInteractable());
  EXPECT_EQ(p->timeText->text, "Next gift in 04:00:00");
  // The wait is 14400 s and 14339 s pass, which leaves 61 s, shown as 00:01:01.
  clock.Pass(4 * kHour - 61);
  world->StepFrames(1);
  EXPECT_EQ(p->timeText->text, "Next gift in 00:01:01");
  clock.Pass(61);
  world->StepFrames(1);
  EXPECT_TRUE(p->claimButton->IsInteractable());
  EXPECT_EQ(p->timeText->text, "Reward Ready!");
}

TEST_F(TimedRewardsPanelTest, ASlotForEveryGiftWithTheNextOneMarked) {
  TimedRewardsPanel* p = Panel();
  const auto& slots = p->slotObjects();
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(Amount(slots[0]), "x100");
  EXPECT_EQ(Amount(slots[2]), "x1");
  EXPECT_EQ(slots[1]->transform().Find("Icon")->gameObject().GetComponent<Image>()->spritePath(), "Images/star");
  EXPECT_TRUE(Shown(slots[0], "Next"));
  EXPECT_FALSE(Shown(slots[1], "Next"));
  // Claiming gift 0 moves the next index to 1, so the marker must leave slot 0 and appear on slot
  // 1.
  p->timer->Claim(0);
  world->StepFrames(1);
  EXPECT_FALSE(Shown(slots[0], "Next"));
  EXPECT_TRUE(Shown(slots[1], "Next"));

  // Index 1 is the Stars reward from the fixture, which decides the icon; the text is shown
  // exactly as passed.
  p->ShowReward(1, "You got 2 Stars!");
  EXPECT_TRUE(p->rewardPanel->activeSelf());
  EXPECT_EQ(p->rewardIcon->spritePath(), "Images/star");
  EXPECT_EQ(p->rewardText->text, "You got 2 Stars!");
  p->HideReward();
  EXPECT_FALSE(p->rewardPanel->activeSelf());
}

}  // namespace
}  // namespace rr::test
