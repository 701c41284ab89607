#include "engine/rewards/RewardsTypes.h"

#include "engine/core/Registry.h"
#include "engine/rewards/TimedRewards.h"
#include "engine/rewards/TimedRewardsPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace rr {

void RegisterRewardsTypes() {
  // After the components that listen to its notices have started (the shop builds its items
  // before its reset can touch them).
  Registry::Register<TimedRewards>("TimedRewards").Order(50).Field("timerId", &TimedRewards::timerId);
  Registry::Register<TimedRewardsPanel>("TimedRewardsPanel")
      .Order(60)
      .Field("timer", &TimedRewardsPanel::timer)
      .Field("timeText", &TimedRewardsPanel::timeText)
      .Field("claimButton", &TimedRewardsPanel::claimButton)
      .Field("slots", &TimedRewardsPanel::slots)
      .Field("slotTemplate", &TimedRewardsPanel::slotTemplate)
      .Asset("slotTemplate", "template")
      .Field("rewardPanel", &TimedRewardsPanel::rewardPanel)
      .Field("rewardIcon", &TimedRewardsPanel::rewardIcon)
      .Field("rewardText", &TimedRewardsPanel::rewardText)
      .Field("readyText", &TimedRewardsPanel::readyText)
      .Field("waitingText", &TimedRewardsPanel::waitingText)
      .Method("HideReward", &TimedRewardsPanel::HideReward);
}

}  // namespace rr
