// The bot driver: its three clocks over a long run at 60 frames a second, the markers a bot runs
// through, and how a group decides its markers.
#include <algorithm>
#include <numeric>

#include "MotorFixture.h"
#include "engine/core/Random.h"
#include "game/character/BotCollider.h"
#include "game/character/BotColliderGroup.h"

namespace rr {
namespace {

TEST_F(MotorTest, BotClocksFireALittleOverTheirLowestLimit) {
  Random::InitState(7);
  PlayerMovement* bot = RacingRacer(14, /*bot=*/true);
  MakeRacer({30, 0, 0});  // somebody to punch at (too far to be hit)
  Frames(1);
  bot->foward = 0;  // stay on the ground box
  constexpr float kFrame60 = 1.f / 60.f;
  std::vector<float> jumps, punches, turns, steerHeld;
  float lastJ = 0, lastP = 0, lastT = 0, steer = 0;
  for (int i = 0; i < 60 * 600; ++i) {  // ten minutes
    lastJ = bot->botJumpTimer;
    lastP = bot->botPunchTimer;
    lastT = bot->botTurnTimer;
    world.Tick(kFrame60);
    bot->foward = 0;
    bot->transform().SetPosition({0, bot->transform().position().y, 0});
    // A clock that went back to 0 fired at the value it had.
    if (bot->botJumpTimer < lastJ) jumps.push_back(lastJ + kFrame60);
    if (bot->botPunchTimer < lastP) punches.push_back(lastP + kFrame60);
    if (bot->botTurnTimer < lastT) turns.push_back(lastT + kFrame60);
    if (bot->horizontalJoystick != 0) steer += kFrame60;
    else if (steer > 0) {
      steerHeld.push_back(steer);
      steer = 0;
    }
  }
  auto mean = [](const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.f) / v.size(); };
  ASSERT_GT(jumps.size(), 100u);
  ASSERT_GT(turns.size(), 150u);
  // One chance in five per frame between 5 and 6 s: about 5 frames past 5 s on average.
  EXPECT_NEAR(mean(jumps), 5.1f, 0.06f);
  EXPECT_NEAR(mean(punches), 5.1f, 0.06f);
  EXPECT_GT(*std::min_element(jumps.begin(), jumps.end()), 5.f);
  // One in three between 3 and 4 s.
  EXPECT_NEAR(mean(turns), 3.07f, 0.05f);
  EXPECT_GT(*std::min_element(turns.begin(), turns.end()), 3.f);
  // Each clock turn steers for half a second.
  ASSERT_FALSE(steerHeld.empty());
  EXPECT_NEAR(mean(steerHeld), 0.5f, 0.04f);
  EXPECT_GT(bot->GetComponent<PlayerCombat>()->time, 0.f);
}

class BotMarkerTest : public MotorTest {
 protected:
  // A marker across the ground box from z 10 to 16, and a racer that runs into it from z 0.
  BotCollider* Marker(BotColliderType type) {
    GameObject* g = world.CreateObject("Marker");
    g->transform().SetPosition({0, 1, 13});
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {40, 2, 6};
    box->isTrigger = true;
    auto* m = g->AddComponent<BotCollider>();
    m->colliderType = type;
    return m;
  }
  PlayerMovement* Runner(bool bot) {
    PlayerMovement* m = RacingRacer(14, bot);
    auto* trigger = m->gameObject().AddComponent<CapsuleCollider>();
    trigger->center = {0, 1, 0};
    trigger->radius = 0.45f;
    trigger->isTrigger = true;
    return m;
  }
};

TEST_F(BotMarkerTest, EachTypeSteersOrJumpsABotWhileItPassesAndLetsGoAfter) {
  struct Case {
    BotColliderType type;
    bool bot;
    float inside;     // the steering 0.3 s after entering (NaN: any non-zero)
    bool jumps;
  } cases[] = {
      {BotColliderType::TurnRight, true, 1, false},
      {BotColliderType::TurnLeft, true, -1, false},
      {BotColliderType::Turn, true, NAN, false},
      {BotColliderType::Jump, true, 0, true},
      {BotColliderType::TurnRight, false, 0, false},  // a player passing changes nothing
      {BotColliderType::Jump, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type) + (c.bot ? " bot" : " player"));
    BotCollider* marker = Marker(c.type);
    PlayerMovement* m = Runner(c.bot);
    m->horizontalJoystick = 0;
    // Hold the racer on the line and time from when its capsule reaches the marker.
    float rise = 0;
    int entered = -1, left = -1;
    for (int i = 0; i < 150; ++i) {
      Frames(1);
      const float front = m->transform().position().z + 0.45f, back = m->transform().position().z - 0.45f;
      if (entered < 0 && front > 10) entered = i;
      if (left < 0 && back > 16) left = i;
      rise = std::max(rise, body->velocity().y);
      m->transform().SetPosition({0, m->transform().position().y, m->transform().position().z});
      if (entered >= 0 && i == entered + 15) {
        if (std::isnan(c.inside)) EXPECT_NE(m->horizontalJoystick, 0);
        else EXPECT_EQ(m->horizontalJoystick, c.inside);
      }
      if (left >= 0 && i == left + 18) {
        EXPECT_EQ(m->horizontalJoystick, 0) << "0.3 s after leaving";
        break;
      }
    }
    EXPECT_GE(left, 0);
    EXPECT_EQ(rise > 3, c.jumps);
    world.DestroyImmediate(&m->gameObject());
    world.DestroyImmediate(&marker->gameObject());
  }
}

TEST_F(BotMarkerTest, JumpMarkerWhileTheJumpIsNotBackDoesNothing) {
  Marker(BotColliderType::Jump);
  PlayerMovement* m = Runner(true);
  m->BotJump();  // the bot's own jump, just before the marker: canJump is off until 0.3 s after take-off
  EXPECT_FALSE(m->canJump);
  int jumpsSeen = 0;
  float last = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    const float vy = body->velocity().y;
    if (vy > 3 && last <= 3) ++jumpsSeen;
    last = vy;
  }
  EXPECT_EQ(jumpsSeen, 1) << "only the bot's own jump";
}

TEST_F(MotorTest, GroupsDecideTheirMarkers) {
  Random::InitState(3);
  struct Case {
    BotColliderGroupType group;
    int minTurns, maxTurns;  // of ten markers
  } cases[] = {
      {BotColliderGroupType::Turn, 10, 10},
      {BotColliderGroupType::Jump, 0, 0},
      {BotColliderGroupType::All, 2, 8},  // drawn per marker: about half and half
  };
  for (const Case& c : cases) {
    GameObject* parent = world.CreateObject("Markers");
    std::vector<BotCollider*> markers;
    for (int i = 0; i < 10; ++i) {
      // Nested one level down too: the group takes its children's children.
      GameObject* holder = world.CreateObject("Holder", &parent->transform());
      GameObject* g = world.CreateObject("Marker", i % 2 ? &holder->transform() : &parent->transform());
      auto* m = g->AddComponent<BotCollider>();
      m->colliderType = BotColliderType::TurnLeft;
      markers.push_back(m);
    }
    parent->AddComponent<BotColliderGroup>()->groupType = c.group;
    Frames(1);
    const int turns = static_cast<int>(std::count_if(markers.begin(), markers.end(), [](BotCollider* m) {
      return m->colliderType == BotColliderType::Turn;
    }));
    const int jumps = static_cast<int>(std::count_if(markers.begin(), markers.end(), [](BotCollider* m) {
      return m->colliderType == BotColliderType::Jump;
    }));
    EXPECT_EQ(turns + jumps, 10) << ToString(c.group);
    EXPECT_GE(turns, c.minTurns) << ToString(c.group);
    EXPECT_LE(turns, c.maxTurns) << ToString(c.group);
    world.DestroyImmediate(parent);
  }
}

}  // namespace
}  // namespace rr
