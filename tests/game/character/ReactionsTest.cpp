// The reactions on a real physics body: what each one switches off, when it comes back, where it
// throws the racer, and how a knock-down, a rag-doll and a get-up fit together.
#include <functional>

#include "MotorFixture.h"
#include "game/character/Rigging.h"

namespace rr {
namespace {

// Puts a racer through each reaction and then reads its switches, speed and facing at chosen
// moments. The table test handles timing: a new racer per row, one second of running, the
// reaction, a wait, then a single yes-or-no check. The tests after it look at the call itself,
// often with no frame in between, so what they see comes from the reaction and not from physics or
// running. The last two start a knock-down on top of another state, a rag-doll and a climb, and
// check that the racer is handed back whole.
TEST_F(MotorTest, ReactionTimelines) {
  // Each reaction, then the racer's state a given time after the call.
  struct Case {
    const char* name;
    // A row may chain several calls. They run back to back with no frame between them, so a get-up
    // row knocks the racer down and raises it at the same instant, and the wait counts from there.
    std::function<void(PlayerMovement&)> act;
    float at;  // s after the call
    // Gives one answer for the whole state, so a failure names the row but not the switch that was
    // wrong. The knock-up row calls twice and tells from an upward speed below 12 that the second
    // throw was not stacked on the first.
    std::function<bool(PlayerMovement&)> expect;
  } cases[] = {
      {"knock-down: all off at once", [](PlayerMovement& m) { m.KnockDown(KnockDirection::Back, 0); }, 0.02f,
       [](PlayerMovement& m) { return !m.canGetKnocked && !m.canRun && !m.canRotate && !m.canJump && m.foward == 0; }},
      {"knock-down: stays down until its clip gets it up", [](PlayerMovement& m) { m.KnockDown(KnockDirection::Back, 0); }, 3,
       [](PlayerMovement& m) { return !m.canRun && !m.canGetKnocked; }},
      {"knock-down: up by itself when no clip did it", [](PlayerMovement& m) { m.KnockDown(KnockDirection::Back, 0); },
       PlayerMovement::kLongestDown + 0.05f, [](PlayerMovement& m) { return m.canRun && !m.canGetKnocked; }},
      {"get-up: everything back, knock-downs still refused at 1.9 s",
       [](PlayerMovement& m) { m.KnockDown(KnockDirection::Back, 0); m.GetUp(); }, 1.9f,
       [](PlayerMovement& m) { return m.canRun && m.canRotate && m.canJump && m.foward == 1 && !m.canGetKnocked; }},
      {"get-up: knock-downs accepted again at 2.1 s",
       [](PlayerMovement& m) { m.KnockDown(KnockDirection::Back, 0); m.GetUp(); }, 2.1f,
       [](PlayerMovement& m) { return m.canGetKnocked; }},
      {"push: refused within 0.5 s", [](PlayerMovement& m) { m.Push(true); }, 0.4f,
       [](PlayerMovement& m) { return !m.isCollisionActive && m.canRun; }},
      {"push: accepted again after 0.5 s", [](PlayerMovement& m) { m.Push(true); }, 0.54f,
       [](PlayerMovement& m) { return m.isCollisionActive; }},
      {"push then knock-down: pushes accepted again after 0.5 s",
       [](PlayerMovement& m) { m.Push(true); m.KnockDown(KnockDirection::Back, 0); }, 0.54f,
       [](PlayerMovement& m) { return m.isCollisionActive && !m.canRun; }},
      {"glass fall: still running at 0.1 s", [](PlayerMovement& m) { m.GlassFall(); }, 0.1f,
       [](PlayerMovement& m) { return m.canRun && !m.canRotate && !m.canJump; }},
      {"glass fall: slow walk at 0.5 s", [](PlayerMovement& m) { m.GlassFall(); }, 0.6f,
       [](PlayerMovement& m) { return m.foward == 0.3f && m.anim->GetBool("Walking") && !m.canRun; }},
      // Each of its three waits ends on the first frame past its time: 0.8 s lands a frame or two later.
      {"glass fall: up again at 0.8 s", [](PlayerMovement& m) { m.GlassFall(); }, 0.86f,
       [](PlayerMovement& m) { return m.foward == 1 && m.anim->GetBool("Run") && m.canRun && m.canJump; }},
      {"get-hit: stunned at 0.1 s", [](PlayerMovement& m) { m.GetHit(); }, 0.1f,
       [](PlayerMovement& m) { return !m.canRun && !m.canRotate; }},
      {"get-hit: back at 0.2 s", [](PlayerMovement& m) { m.GetHit(); }, 0.22f,
       [](PlayerMovement& m) { return m.canRun && m.canRotate && m.GetComponent<PlayerCombat>()->canPunch; }},
      {"get-punch: stunned at 0.1 s", [](PlayerMovement& m) { m.GetPunch(false); }, 0.1f,
       [](PlayerMovement& m) { return !m.canRun && m.foward == 0; }},
      {"get-punch: back at 0.2 s", [](PlayerMovement& m) { m.GetPunch(false); }, 0.22f,
       [](PlayerMovement& m) { return m.canRun && m.GetComponent<PlayerCombat>()->canPunch; }},
      {"knock-up: refused while in the air", [](PlayerMovement& m) { m.KnockUp(); m.KnockUp(); }, 0.02f,
       [](PlayerMovement& m) { return m.knocking && m._body->velocity().y < 12; }},
  };
  for (const Case& c : cases) {
    PlayerMovement* m = RacingRacer();
    // The get-hit and get-punch rows end by asking for canPunch, so punching has to be available
    // before the reaction takes it away.
    Seconds(1);  // punching on
    c.act(*m);
    // Time passes in whole frames, so rows sit to either side of a limit and not on it: 0.4 and
    // 0.54 around the 0.5 s of a push, 1.9 and 2.1 around the 2 s after a get-up.
    Seconds(c.at);
    EXPECT_TRUE(c.expect(*m)) << c.name;
    world.DestroyImmediate(&m->gameObject());
  }
}

// The two calls use opposite directions on purpose: Left leaves the racer at yaw 80 and Right
// would leave it at -80, so a second call that got through would show in the facing as well as in
// the speed and the count.
TEST_F(MotorTest, SecondKnockDownInTheSameStepDoesNothing) {
  PlayerMovement* m = RacingRacer();
  m->KnockDown(KnockDirection::Left, 0);
  const Vector3 v = m->_body->velocity();
  m->KnockDown(KnockDirection::Right, 0);
  // Compared exactly, because no step runs between the two readings and only the second call could
  // have changed the speed.
  EXPECT_EQ(m->_body->velocity(), v);
  EXPECT_NEAR(Yaw(m->transform()), 80, 0.01f) << "the first knock-down's facing stays";
  EXPECT_EQ(m->stats.knockDowns, 1);
}

// The sideways knocks turn the racer and throw it back and to one side; Back and Foward keep its
// facing and both throw it straight back. In the last row it faces +x at yaw 90, so backwards is
// -x and z stays 0.
TEST_F(MotorTest, KnockDownFacesAndThrowsByDirection) {
  struct Case {
    KnockDirection dir;
    float startYaw, yaw;  // facing before and after
    float vx, vz;         // sign of the throw on world x and z
  } cases[] = {
      {KnockDirection::Left, 0, 80, -1, -1},
      {KnockDirection::Right, 0, -80, 1, -1},
      {KnockDirection::Back, 0, 0, 0, -1},
      {KnockDirection::Foward, 0, 0, 0, -1},
      {KnockDirection::Back, 90, 90, -1, 0},  // straight back from where it faces
  };
  for (const Case& c : cases) {
    PlayerMovement* m = RacingRacer();
    // The throw is worked out from the drag and comes to nothing at drag 0, which would make each
    // sign below read 0.
    body->drag = 1;
    m->DisableInputs();  // hold the facing still: nothing turns it towards travel
    m->transform().SetRotation(Quat::Euler(0, c.startYaw, 0));
    // The racer may already be moving, so only the change made by the call is judged.
    const Vector3 before = body->velocity();
    m->KnockDown(c.dir, 3);
    EXPECT_NEAR(Yaw(m->transform()), c.yaw, 0.01f) << ToString(c.dir);
    const Vector3 v = body->velocity() - before;
    EXPECT_EQ(v.y, 0.f);
    // Changes under 0.5 m/s count as none, so a small sideways remainder does not pass for a
    // throw: -0.3 gives 0, -3 gives -1.
    auto sign = [](float x) { return std::fabs(x) < 0.5f ? 0.f : (x > 0 ? 1.f : -1.f); };
    EXPECT_EQ(sign(v.x), c.vx) << ToString(c.dir) << " vx " << v.x;
    EXPECT_EQ(sign(v.z), c.vz) << ToString(c.dir) << " vz " << v.z;
    EXPECT_TRUE(animator->GetBool("KnockDown")) << "the trigger is fired";
    world.DestroyImmediate(&m->gameObject());
  }
}

// A speed divided by 1 + Δt·drag each step fades at the rate k below, and a speed fading at rate k
// covers speed / k metres in all. Multiplying the wanted distance by k therefore gives the
// starting speed: with a 0.02 s frame and drag 2, k is about 1.96, so 10 m needs about 19.6 m/s.
TEST_F(MotorTest, DashUndoesTheDragRule) {
  PlayerMovement* m = RacingRacer();
  body->drag = 2;
  // k = ln(1 + Δt·drag) / Δt for the frame's Δt, times the distance.
  const float k = std::log(1 + kFrame * 2) / kFrame;
  const Vector3 v = m->DashVelocity({1, 0, 0}, 10);
  EXPECT_NEAR(v.x, 10 * k, 1e-4f);
  EXPECT_EQ(v.y, 0);
  body->drag = 0;
  // With no drag the logarithm is ln 1 = 0, so the dash is zero. An undamped throw would otherwise
  // never come to rest.
  EXPECT_EQ(m->DashVelocity({1, 0, 0}, 10), Vector3(0, 0, 0));
}

TEST_F(MotorTest, ZeroDragThrowsNothingButTheRacerStillFalls) {
  struct Case {
    const char* name;
    std::function<void(PlayerMovement&)> act;
  } cases[] = {
      {"knock-down", [](PlayerMovement& m) { m.KnockDown(KnockDirection::Left, 0); }},
      {"push", [](PlayerMovement& m) { m.Push(false); }},
      {"get-punch", [](PlayerMovement& m) { m.GetPunch(true); }},
  };
  for (const Case& c : cases) {
    PlayerMovement* m = RacingRacer();
    body->drag = 0;
    // Takes away the running speed, so that movement along the floor after the reaction can only
    // come from its throw.
    body->SetVelocity({0, 0, 0});
    m->DisableInputs();
    Frames(1);  // the step before the next frame still carries the last frame's run
    const Vector3 from = m->transform().position(), before = body->velocity();
    c.act(*m);
    // Flat leaves the height out, so gravity acting on the body does not count as a throw.
    EXPECT_LT(glm::length(Flat(body->velocity() - before)), 1e-4f) << c.name;
    Seconds(0.1f);  // before a stun gives the running back
    // 5 cm in 0.1 s allows for a drift of 0.5 m/s at most.
    EXPECT_NEAR(glm::length(Flat(m->transform().position() - from)), 0, 0.05f) << c.name;
    world.DestroyImmediate(&m->gameObject());
  }
  PlayerMovement* m = RacingRacer();
  body->drag = 0;
  m->KnockDown(KnockDirection::Back, 0);
  EXPECT_TRUE(animator->GetBool("KnockDown")) << "it still falls over";
  EXPECT_FALSE(m->canRun);
}

// The rag-doll starts at 0 s and would stand up by itself at about 2 s. The knock-down at 1 s
// restarts that wait, so the racer is still down at 2.5 s and up at 3.1 s. Another 2.1 s cover the
// time after a get-up in which knock-downs are refused.
TEST_F(MotorTest, KnockDownDuringARagDollStillEndsOnItsFeet) {
  PlayerMovement* m = RacingRacer();
  GameObject* skeleton = world.CreateObject("Skeleton", &m->transform());
  auto* rigging = skeleton->AddComponent<Rigging>();
  rigging->player = m;
  // Gives the new component a frame to start before the rag-doll is asked for.
  Frames(1);
  m->Disassemble();
  EXPECT_FALSE(animator->enabled()) << "the animation lets go of the bones";
  EXPECT_TRUE(rigging->ragdollOn());
  Seconds(1);
  m->KnockDown(KnockDirection::Back, 0);  // stops the rag-doll's own get-up wait
  Seconds(1.5f);
  EXPECT_FALSE(m->canRun) << "the rag-doll's wait starts again at the knock-down";
  Seconds(0.6f);
  EXPECT_TRUE(m->canRun);
  EXPECT_TRUE(animator->enabled());
  EXPECT_FALSE(rigging->ragdollOn());
  Seconds(2.1f);
  EXPECT_TRUE(m->canGetKnocked);
}

TEST_F(MotorTest, KnockDownOffALadderLetsGoOfTheClimb) {
  PlayerMovement* m = RacingRacer();
  m->Climb(ClimbType::Ladder, {0, 0, 1});
  // Stops the test here if the climb left the collider on, since finding it on after the
  // knock-down would then prove nothing.
  ASSERT_FALSE(m->playerCollider->enabled());
  m->KnockDown(KnockDirection::Back, 0);
  EXPECT_FALSE(m->isClimbing);
  EXPECT_TRUE(m->playerCollider->enabled()) << "else it would fall through the floor";
  EXPECT_TRUE(body->useGravity);
  EXPECT_FALSE(m->moveToNextPosition);
  EXPECT_EQ(m->verticalMovement, 0);
}

}  // namespace
}  // namespace rr
