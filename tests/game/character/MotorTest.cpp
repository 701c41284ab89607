// The motor on a real physics body: speed from the rating, stick-back slow-down, steering
// smoothing, jumping, grounded vs airborne, race start and finish, respawn and menu mode.
#include "MotorFixture.h"

namespace rr {
namespace {

// Runs PlayerMovement on a real body: tests set rating, stick and race state as plain fields or
// calls, step some frames, then read speed, rotation, velocity and animator parameters. Many start
// from RacingRacer, whose ten frames after StartRace (0.2 s) let the short steering delay pass.
// Stick values hold until a test changes them. Table tests destroy their racer after each case, so
// the next one starts on an empty course. The fixture's body, animator and combat pointers belong
// to the racer made last.
TEST_F(MotorTest, RatingBecomesBaseSpeedByIntegerHalving) {
  // The expected values fit 5 + rating / 2 in whole numbers: 15 gives 5 + 7 = 12. A rating of -3
  // gives 5 and not 4, so negative ratings do not lower the base.
  struct Case {
    std::vector<int> ratings;  // SetSpeed calls in order
    float speed;
  } cases[] = {
      {{14}, 12}, {{15}, 12}, {{13}, 11}, {{12}, 11}, {{17}, 13}, {{0}, 5}, {{-3}, 5},
      {{14, 14}, 12},  // a repeated rating does not add twice
  };
  for (const Case& c : cases) {
    PlayerMovement* m = MakeRacer();
    Frames(1);
    for (int r : c.ratings) m->SetSpeed(r);
    EXPECT_FLOAT_EQ(m->Speed, c.speed) << c.ratings.front();
    EXPECT_FLOAT_EQ(m->originalSpeed, c.speed) << c.ratings.front();
    world.DestroyImmediate(&m->gameObject());
  }
}

TEST_F(MotorTest, BotWhoseRatingArrivesAfterItsFirstFramesStillGetsItsFullSpeed) {
  // On the room host a bot runs the speed model (Speed = base) before its rating comes back.
  PlayerMovement* m = MakeRacer({0, 0, 0}, /*bot=*/true);
  Frames(5);
  m->SetSpeed(16);
  Frames(1);
  // 5 + 16 / 2 = 13, the same as if the rating had been there from the first frame.
  EXPECT_FLOAT_EQ(m->Speed, 13);
}

TEST_F(MotorTest, StickBackSlowsDownToThirtyPercentAndWalksOnlyWhenPulledStraightBack) {
  // A player's speed is 12 * (1 + 0.7 * vertical) when pulling back: -0.4 gives 12 * 0.72 = 8.64.
  // The sideways value leaves speed alone and only decides walking, which holds at 0.7 and stops
  // at 0.8. The bot ignores the stick for both.
  struct Case {
    float vertical, horizontal;
    bool bot;
    float speed;
    bool walking;
  } cases[] = {
      {0, 0, false, 12, false},      {-1, 0, false, 3.6f, true},     {-0.4f, 0, false, 8.64f, false},
      {-1, 0.8f, false, 3.6f, false}, {-0.6f, 0.7f, false, 6.96f, true}, {-1, 0, true, 12, false},
  };
  for (const Case& c : cases) {
    PlayerMovement* m = RacingRacer(14, c.bot);
    m->verticalJoystick = c.vertical;
    m->horizontalJoystick = c.horizontal;
    Frames(1);
    EXPECT_NEAR(m->Speed, c.speed, 1e-4f) << c.vertical << " " << c.horizontal << " bot " << c.bot;
    EXPECT_EQ(Param("Walking"), c.walking) << c.vertical << " " << c.horizontal;
    EXPECT_FLOAT_EQ(animator->GetFloat("Vertical"), c.vertical);
    world.DestroyImmediate(&m->gameObject());
  }
}

TEST_F(MotorTest, RunningRacerCoversSpeedTimesTimeAlongTheCourse) {
  PlayerMovement* m = RacingRacer(14);
  // Measured from here because the racer has already been running during RacingRacer's frames.
  const Vector3 from = m->transform().position();
  Seconds(1);
  const Vector3 to = m->transform().position();
  EXPECT_NEAR(to.z - from.z, 12, 0.3f);
  EXPECT_NEAR(to.x - from.x, 0, 1e-3f);
  EXPECT_TRUE(m->_isGrounded);
  EXPECT_FALSE(m->_isOnPlayer) << "its own capsule is not another racer";
  EXPECT_NEAR(Yaw(m->transform()), 0, 0.1f);
}

TEST_F(MotorTest, SteeringIsSmoothedPerFrameByState) {
  // Each frame closes a fixed share of the gap to the stick, a tenth with the pointer up and half
  // with it down. With the pointer up: 0.1, then 0.1 + 0.9 * 0.1 = 0.19, then 0.19 + 0.81 * 0.1 =
  // 0.271.
  struct Case {
    bool pointerDown;
    float expected[3];
  } cases[] = {{false, {0.1f, 0.19f, 0.271f}}, {true, {0.5f, 0.75f, 0.875f}}};
  for (const Case& c : cases) {
    PlayerMovement* m = RacingRacer();
    m->PointerDown(c.pointerDown);
    m->horizontalJoystick = 1;
    for (float e : c.expected) {
      Frames(1);
      EXPECT_NEAR(m->horizontalJoystickPost, e, 1e-5f) << "pointerDown " << c.pointerDown;
    }
    world.DestroyImmediate(&m->gameObject());
  }
}

TEST_F(MotorTest, SteeringHoldsInTheAirUnlessThePointerIsDown) {
  PlayerMovement* m = RacingRacer();
  m->horizontalJoystickPost = 0.6f;
  m->horizontalJoystick = -1;
  m->_body->SetPosition({0, 30, 0});  // well clear of the ground for a few frames
  Frames(3);
  EXPECT_FALSE(m->_isGrounded);
  EXPECT_FLOAT_EQ(m->horizontalJoystickPost, 0.6f);
  EXPECT_TRUE(m->isFalling);
  EXPECT_TRUE(Param("IsFalling"));
  m->PointerDown(true);
  Frames(1);
  // Half the gap is closed even in the air: 0.6 - 1.6 * 0.5 = -0.2.
  EXPECT_FLOAT_EQ(m->horizontalJoystickPost, 0.6f + (-1 - 0.6f) * 0.5f);
}

TEST_F(MotorTest, TheFeetProbeTellsGroundFromAnotherRacerUnderneath) {
  struct Case {
    const char* under;
    Vector3 feet;  // of the racer probed; the other one stands at the origin, 2 m tall
    bool grounded, onPlayer;
  } cases[] = {{"ground", {3, 0, 0}, true, false}, {"a racer's head", {0, 2, 0}, false, true}};
  // A racer stands at the origin in both cases. Feet at x = 3 are clear of it and find ground
  // only; feet at y = 2 rest on its head.
  for (const Case& c : cases) {
    PlayerMovement* below = MakeRacer({0, 0, 0});
    PlayerMovement* m = MakeRacer(c.feet);
    Frames(1);
    EXPECT_EQ(m->_isGrounded, c.grounded) << c.under;
    EXPECT_EQ(m->_isOnPlayer, c.onPlayer) << c.under;
    world.DestroyImmediate(&m->gameObject());
    world.DestroyImmediate(&below->gameObject());
  }
}

TEST_F(MotorTest, AnyRightSteerLeansTowardsPlus45AndOnlyZeroFacesStraight) {
  PlayerMovement* m = RacingRacer();
  // So small a value shows that there is no dead zone: the sign alone picks the rotation.
  m->horizontalJoystick = 1e-6f;
  Frames(1);
  EXPECT_EQ(m->currentRotation, m->rightRotation);
  m->horizontalJoystick = -1e-6f;
  // Cleared so that smoothing left over from the right steer cannot affect the next check.
  m->horizontalJoystickPost = 0;
  Frames(1);
  EXPECT_EQ(m->currentRotation, m->leftRotation);
  m->horizontalJoystick = 0;
  m->horizontalJoystickPost = 0;
  Frames(1);
  EXPECT_EQ(m->currentRotation, m->fowardRotation);
  // Held right, the racer travels right and its facing leans between travel and +45°.
  m->horizontalJoystick = 1;
  // By then the smoothed stick has reached 1 - 0.9^60, about 0.998, so the lean is close to its
  // final angle.
  Frames(60);
  EXPECT_GT(m->transform().position().x, 0.5f);
  EXPECT_GT(Yaw(m->transform()), 30);
  EXPECT_LT(Yaw(m->transform()), 45);
}

TEST_F(MotorTest, ConveyorSidewaysNeedsSteeringButForwardAlwaysAdds) {
  PlayerMovement* m = MakeRacer();
  Frames(1);
  m->AddHorizontal(3);
  m->AddFoward(2);
  Frames(1);
  EXPECT_EQ(m->_inputs, Vector3(0, 0, 2)) << "canRotate is off before the start";
  m->EnableInput();
  Frames(1);
  // The stick is still at zero, so the sideways push needs steering to be enabled, not a deflected
  // stick. Forward is now the racer's own 1 plus the conveyor's 2.
  EXPECT_NEAR(m->_inputs.x, 3, 1e-5f);
  EXPECT_NEAR(m->_inputs.z, 3, 1e-5f);
}

TEST_F(MotorTest, JumpStartsAboveSevenTenthsOnceAndComesBackAfterThreeTenthsOfASecond) {
  const float g = -Physics::gravity().y;
  // The kick is sqrt((6 + boostJump) * g), so a boost of 4 gives sqrt(10 * g). A stick at exactly
  // 0.7 does not jump; its kick of 0 also tells the check below that canJump must stay true.
  struct Case {
    float vertical;
    int boostJump;
    float kick;  // expected upward velocity change
  } cases[] = {{0.7f, 0, 0}, {0.71f, 0, std::sqrt(6 * g)}, {1, 4, std::sqrt(10 * g)}};
  for (const Case& c : cases) {
    PlayerMovement* m = RacingRacer();
    if (c.boostJump) m->BoostJump(c.boostJump, 10);
    m->verticalJoystick = c.vertical;
    Frames(1);
    EXPECT_NEAR(m->_body->velocity().y, c.kick, 0.05f) << c.vertical;
    EXPECT_EQ(m->canJump, c.kick == 0) << c.vertical;
    world.DestroyImmediate(&m->gameObject());
  }
}

TEST_F(MotorTest, JumpRisesHalfItsHeightIsAirborneThenLandsAndMayJumpAgain) {
  PlayerMovement* m = RacingRacer();
  m->verticalJoystick = 1;
  Frames(1);
  m->verticalJoystick = 0;
  float peak = 0;
  bool sawFalling = false;
  for (int i = 0; i < 16; ++i) {  // just past 0.3 s: the jump comes back while the racer is still up
    Frames(1);
    peak = std::max(peak, m->transform().position().y);
    sawFalling = sawFalling || (m->isFalling && Param("IsFalling") && !m->_isGrounded);
  }
  EXPECT_TRUE(m->canJump);
  m->verticalJoystick = 1;  // held while airborne: the probe keeps a new jump from starting
  const float vy = m->_body->velocity().y;
  Frames(1);
  EXPECT_LT(m->_body->velocity().y, vy) << "no second kick in the air";
  m->verticalJoystick = 0;
  // The bound of 100 frames, 2 s, ends the loop if the racer never lands; the grounded check below
  // then fails.
  for (int i = 0; i < 100 && !m->_isGrounded; ++i) {
    Frames(1);
    peak = std::max(peak, m->transform().position().y);
  }
  Frames(1);
  EXPECT_TRUE(sawFalling);
  // The rise is v² / (2 * g), here 6 * g / (2 * g) = 3.
  EXPECT_NEAR(peak, 3, 0.2f) << "√(6·g) rises 3 m";
  EXPECT_TRUE(m->_isGrounded);
  EXPECT_FALSE(m->isFalling);
  EXPECT_FALSE(Param("IsFalling"));
  m->verticalJoystick = 1;
  Frames(1);
  EXPECT_FALSE(m->canJump) << "jumps again after landing";
}

TEST_F(MotorTest, BotsNeverJumpFromTheStick) {
  PlayerMovement* m = RacingRacer(14, /*bot=*/true);
  m->verticalJoystick = 1;
  Frames(1);
  EXPECT_TRUE(m->canJump);
  EXPECT_NEAR(m->_body->velocity().y, 0, 0.05f);
}

TEST_F(MotorTest, RaceStartRunsAtOnceSteersAfterATenthAndPunchesAfterASecond) {
  PlayerMovement* m = MakeRacer();
  Frames(1);
  EXPECT_FALSE(m->canRun);
  EXPECT_FALSE(combat->canPunch);
  m->StartRace();
  EXPECT_TRUE(Param("Run"));
  EXPECT_FALSE(m->canRotate);
  // Six frames, just past the tenth of a second. The 0.9 s that follow bring the total to 1.02 s,
  // just past the punch delay.
  Seconds(0.12f);
  EXPECT_TRUE(m->canRotate && m->canJump && m->canRun);
  EXPECT_FLOAT_EQ(m->foward, 1);
  EXPECT_FALSE(combat->canPunch);
  Seconds(0.9f);
  EXPECT_TRUE(combat->canPunch);
}

TEST_F(MotorTest, FinishedRacerCoastsThenTurnsBackAfterTwoSecondsAndCelebratesOrSits) {
  for (bool timeUP : {false, true}) {
    PlayerMovement* m = RacingRacer(14);
    m->FinishRace(timeUP);
    // Stops short of the turn at 2 s; the 0.12 s further down bring the total to 2.02 s, just past
    // it.
    Seconds(1.9f);
    EXPECT_NEAR(m->Speed, 12 - 1.9f, 0.05f) << "one m/s less every second";
    EXPECT_NEAR(Yaw(m->transform()), 0, 0.1f);
    EXPECT_TRUE(m->canRun);
    Seconds(0.12f);
    // Facing straight back can come out of atan2 as 180 or -180, so only the size is compared.
    EXPECT_NEAR(std::fabs(Yaw(m->transform())), 180, 0.1f);
    EXPECT_FALSE(m->canRun || m->canRotate || m->canJump || combat->canPunch);
    EXPECT_EQ(Param("Sit"), timeUP);
    EXPECT_EQ(Param("Victory"), !timeUP);
    EXPECT_TRUE(Param("Finished"));
    // Stopped, it keeps facing back down the course.
    Seconds(1);
    EXPECT_NEAR(std::fabs(Yaw(m->transform())), 180, 0.1f);
    world.DestroyImmediate(&m->gameObject());
  }
}

TEST_F(MotorTest, FinishedBotKeepsItsBaseSpeedUntilTheTurn) {
  PlayerMovement* m = RacingRacer(14, /*bot=*/true);
  m->FinishRace(false);
  Seconds(1.5f);
  // Only one frame's share of the slow-down, 0.02, is missing, because the bot's drop does not add
  // up over frames. A player would be at 12 - 1.5 = 10.5 by now.
  EXPECT_NEAR(m->Speed, 12 - kFrame, 1e-4f);
}

TEST_F(MotorTest, RespawnPutsTheRacerAtItsCheckpointOnTheGroundPlane) {
  PlayerMovement* m = RacingRacer();
  m->respawnPosition = {3, 4, 50};
  m->Respawn();
  // The checkpoint's height of 4 is replaced by 0. No frame has run yet, so Respawn itself must
  // move the transform.
  EXPECT_EQ(m->transform().position(), Vector3(3, 0, 50));
  Frames(5);
  EXPECT_NEAR(m->transform().position().x, 3, 0.05f);
  EXPECT_GT(m->transform().position().z, 50) << "and runs on from there";
}

TEST_F(MotorTest, MenuCharacterHasItsPhysicsOffAndStaysPut) {
  PlayerMovement* m = MakeRacer({0, 5, 0});
  // Set before the first frame, so the physics is off from the start; with gravity on, a racer 5 m
  // up would fall during the half second below.
  m->isMenu = true;
  Frames(1);
  m->StartRace();
  Seconds(0.5f);
  EXPECT_FALSE(body->useGravity);
  EXPECT_FALSE(body->detectCollisions);
  EXPECT_EQ(m->transform().position(), Vector3(0, 5, 0));
}

}  // namespace
}  // namespace rr
