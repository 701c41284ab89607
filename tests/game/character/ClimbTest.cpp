// Climbing: what a climb volume hands the racer, and every climb of the test course, played by
// the real racer and its climb clips, ending with the racer on top and running on.
#include "MotorFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneLoader.h"
#include "game/GameTypes.h"
#include "game/character/ClimbTopBehaviour.h"
#include "game/character/Climber.h"
#include "game/profile/SkinSelector.h"

namespace rr {
namespace {

TEST_F(MotorTest, ClimbInputsByType) {
  struct Case {
    ClimbType type;
    float lift;         // upward input in units of Speed
    bool colliderOff, pulled, climbAnim, topAnim;
  } cases[] = {
      {ClimbType::Ladder, 0.3f, true, true, true, false},
      {ClimbType::Top, 0.2f, false, false, false, true},
      {ClimbType::Rocks, 0, false, false, false, false},
      {ClimbType::Wall, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type));
    PlayerMovement* m = RacingRacer(17);  // Speed 13
    m->transform().SetPosition({0, 0.5f, 0});
    m->Climb(c.type, {2, 3, 1});
    EXPECT_TRUE(m->isClimbing);
    EXPECT_FALSE(m->canRun || m->canRotate || m->canJump);
    EXPECT_EQ(m->foward, 0);
    EXPECT_FALSE(body->useGravity);
    EXPECT_FLOAT_EQ(m->verticalMovement, c.lift);
    EXPECT_EQ(!m->playerCollider->enabled(), c.colliderOff);
    EXPECT_EQ(m->moveToNextPosition, c.pulled);
    EXPECT_EQ(Param("Climb"), c.climbAnim);
    EXPECT_EQ(Param("ClimbTop"), c.topAnim);
    // A ladder pulls to its own line at the height the racer had; a top to the point itself.
    EXPECT_EQ(m->nextPosition, c.type == ClimbType::Ladder ? Vector3(2, 0.5f, 1) : Vector3(2, 3, 1));
    EXPECT_EQ(m->stats.climbs, 1);
    world.DestroyImmediate(&m->gameObject());
  }
}

TEST_F(MotorTest, LadderLiftsAtThreeTenthsOfSpeedAndTheTopTakesOver) {
  PlayerMovement* m = RacingRacer(14);  // Speed 12
  Frames(1);
  const float y0 = m->transform().position().y;
  m->Climb(ClimbType::Ladder, {0, 0, m->transform().position().z + 0.3f});
  m->StopMoveToEndPosition();  // as the ladder clip does at once, so nothing holds the height
  Seconds(1);
  EXPECT_NEAR(m->transform().position().y - y0, 3.6f, 0.1f) << "0.3 x 12 m/s";
  m->MoveToEndPosition();
  m->Climb(ClimbType::Top, {0, 4, 5});
  EXPECT_FLOAT_EQ(m->verticalMovement, 0.2f);
  EXPECT_EQ(m->nextPosition, Vector3(0, 4, 5)) << "the top point replaces the ladder's, height and all";
  EXPECT_TRUE(m->moveToNextPosition) << "left as it was";
  EXPECT_EQ(m->stats.climbs, 1) << "ladder and top are one climb";
  m->StopVertical();
  m->ClimbEnd();
  EXPECT_FALSE(m->isClimbing);
  EXPECT_TRUE(m->canRun && m->canRotate && m->canJump);
  EXPECT_TRUE(m->playerCollider->enabled());
  EXPECT_TRUE(body->useGravity);
  EXPECT_FALSE(Param("Climb"));
  EXPECT_EQ(m->verticalMovement, 0);
}

TEST_F(MotorTest, ALadderWhoseTopIsNeverReachedLetsGo) {
  PlayerMovement* m = RacingRacer(14);  // Speed 12: 3.6 m/s up
  Frames(1);
  const float y0 = m->transform().position().y;
  m->Climb(ClimbType::Ladder, {0, 0, m->transform().position().z + 0.3f});
  m->StopMoveToEndPosition();
  Seconds(6);  // 21.6 m of lift if nothing stopped it
  EXPECT_FALSE(m->isClimbing);
  EXPECT_TRUE(m->playerCollider->enabled());
  EXPECT_TRUE(body->useGravity);
  EXPECT_LT(m->transform().position().y, y0 + PlayerMovement::kLongestClimb + 0.5f);
}

TEST_F(MotorTest, OnlyTheRacersTriggerColliderStartsAClimb) {
  GameObject* v = world.CreateObject("Ladder");
  v->transform().SetPosition({0, 1, 0});
  auto* box = v->AddComponent<BoxCollider>();
  box->size = {4, 2, 4};
  box->isTrigger = true;
  v->AddComponent<Climber>()->type = ClimbType::Ladder;
  PlayerMovement* m = MakeRacer({0, 0, 10});
  Frames(1);
  m->transform().SetPosition({0, 0, 0});  // the solid capsule alone enters
  Frames(2);
  EXPECT_FALSE(m->isClimbing);
  auto* trigger = m->gameObject().AddComponent<CapsuleCollider>();
  trigger->center = {0, 1, 0};
  trigger->isTrigger = true;
  Frames(2);
  EXPECT_TRUE(m->isClimbing);
}

TEST_F(MotorTest, LeavingTheClimbTopStateLetsGoWhateverCutItShort) {
  struct Case {
    const char* name;
    bool climbing;  // the climb was still on when the state was left
  } cases[] = {{"cut short mid-climb", true}, {"played again after its climb ended", false}};
  for (const Case& c : cases) {
    PlayerMovement* m = RacingRacer();
    m->Climb(ClimbType::Top, {0, 1, 3});
    if (!c.climbing) m->ClimbEnd();
    m->MoveToEndPosition();  // the clip's pull, switched on and never off
    ClimbTopBehaviour().OnStateExit(*animator, 0);
    EXPECT_FALSE(m->moveToNextPosition) << c.name;
    EXPECT_EQ(m->verticalMovement, 0) << c.name;
    EXPECT_FALSE(m->isClimbing) << c.name;
    EXPECT_TRUE(m->canRun && body->useGravity) << c.name;
    world.DestroyImmediate(&m->gameObject());
  }
}

TEST(CourseClimbs, EveryClimbEndsWithTheRacerOnTopRunningOn) {
  RegisterGameTypes();
  // The test course's climbs, in their sections' own frames: the step is climbed over its top,
  // the wall by its ladders, one per lane.
  struct Case {
    const char* section;
    float face, depth, height;  // m: the block's near face, its depth along the course, its top
  } cases[] = {{"sections/Test_A", 30, 3, 0.8f}, {"sections/Test_B", 44, 4, 2.4f}};
  for (const Case& c : cases)
    for (float lane : {-8.f, 0.f, 8.f}) {
      SCOPED_TRACE(std::string(c.section) + " lane " + std::to_string(lane));
      World world;
      ASSERT_NE(world.Instantiate(c.section), nullptr);
      GameObject* racer = world.Instantiate("Racer", {lane, 0, c.face - 8});
      world.StepFrames(2);
      auto* m = racer->GetComponent<PlayerMovement>();
      m->SetSpeed(14);
      m->StartRace();
      const float beyond = c.face + c.depth + 3;
      float top = 0;
      bool climbed = false;
      for (int i = 0; i < 300 && racer->transform().position().z < beyond; ++i) {
        world.Tick(1.f / 60.f);
        climbed = climbed || m->isClimbing;
        top = std::max(top, racer->transform().position().y);
      }
      EXPECT_TRUE(climbed);
      EXPECT_GT(racer->transform().position().z, beyond) << "it got over and ran on";
      EXPECT_GE(top, c.height - 0.1f) << "over the top, not through the block";
      EXPECT_FALSE(m->isClimbing);
      EXPECT_TRUE(m->canRun);
      EXPECT_TRUE(m->playerCollider->enabled());
      EXPECT_TRUE(racer->GetComponent<Rigidbody>()->useGravity);
      EXPECT_EQ(m->verticalMovement, 0);
      EXPECT_EQ(m->stats.climbs, 1);
    }
}

}  // namespace
}  // namespace rr
