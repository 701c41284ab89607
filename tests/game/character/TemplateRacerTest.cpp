// The racer template with its own body, drag, bones, hands and "Racer" controller: how far a
// knock-down throws, the rag-doll falling as one jointed body and standing up again, and a punch
// whose clip switches the hand on at the impact and off after it.
#include <gtest/gtest.h>

#include "engine/ui/WorldLabel.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTypes.h"
#include "game/character/PlayerCombat.h"
#include "game/character/PlayerMovement.h"
#include "game/character/Rigging.h"
#include "game/profile/SkinSelector.h"

namespace rr {
namespace {

// Ticks a racer built from the "Racer" template over a plain floor, so that its real body, joints
// and clips decide the outcome. SetUp registers the game types, lays the floor, builds one racer
// and lets it run, and each test takes over from that running state. The first test measures a
// knock-down's slide, the second follows the bones through a rag-doll and back, and the third adds
// another racer as the target of a punch. Time moves only through Frames(), so frame counts stand
// for exact times.
class TemplateRacerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the template is instantiated, because its components are created from
    // their registered type names.
    RegisterGameTypes();
    GameObject* floor = world.CreateObject("Floor");
    floor->layer = Layers::NameToLayer("Ground");
    // The box is 1 m thick and centred at -0.5, which puts its top at y = 0, the height the
    // rag-doll's hips are checked against.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {60, 1, 200};
    racer = Racer({0, 0, 0});
    motor = racer->GetComponent<PlayerMovement>();
    Frames(60);  // running, punching on
  }
  // Also makes the punch test's victim. It returns a racer that has only just started, so the
  // caller has to run the frames that bring it up to speed.
  GameObject* Racer(const Vector3& at) {
    GameObject* r = world.Instantiate("Racer", at);
    // Lets the new components start before the skin and the motor are set up.
    Frames(2);
    auto* skin = r->GetComponent<SkinSelector>();
    skin->ShowSkin(SkinName::Hobo, SkinColor::White);
    skin->skinReady = true;  // as when the owner's skin property arrives
    auto* m = r->GetComponent<PlayerMovement>();
    m->SetSpeed(14);
    m->StartRace();
    return r;
  }
  void Frames(int n) {
    // Fifty ticks make a second: 75 frames are 1.5 s and 100 are 2 s.
    for (int i = 0; i < n; ++i) world.Tick(0.02f);
  }

  World world;
  GameObject* racer = nullptr;
  PlayerMovement* motor = nullptr;
};

TEST_F(TemplateRacerTest, KnockDownReadsAsAStumbleOfAFewMetres) {
  Frames(1);  // let the step carry this frame's run
  const Vector3 start = racer->transform().position();
  motor->KnockDown(KnockDirection::Back, 0);
  float top = start.y;
  // Watches each of the 100 frames, because a hop that had already landed would not show in the
  // end position.
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    top = std::max(top, racer->transform().position().y);
  }
  const Vector3 end = racer->transform().position();
  // The racer runs towards +z and is thrown towards -z, so a slide back is positive: from z = 17
  // to z = 14 gives 3, inside the 2 to 6 m allowed.
  const float slid = start.z - end.z;
  EXPECT_GT(slid, 2.f) << "a clear stumble";
  EXPECT_LT(slid, 6.f) << "not a launch off the course";
  EXPECT_LT(top - start.y, 0.1f) << "thrown along the floor, not up";
  EXPECT_LT(glm::length(motor->_body->velocity()), 0.2f) << "at rest by the time it gets up";
}

TEST_F(TemplateRacerTest, RagDollFallsAsOneBodyAndStandsUpAgain) {
  auto* rigging = racer->GetComponentInChildren<Rigging>();
  ASSERT_NE(rigging, nullptr);
  ASSERT_EQ(motor->rigging, rigging) << "the rigging links itself to the motor";
  ASSERT_GE(rigging->boneRB.size(), 10u);
  for (Rigidbody* b : rigging->boneRB) {
    EXPECT_NE(b, motor->_body) << "the racer's own body is not a bone";
    EXPECT_TRUE(b->isKinematic) << "animated bones follow the animation";
    EXPECT_EQ(b->gameObject().layer, Layers::NameToLayer("Ragdoll"));
  }
  const int ragdoll = Layers::NameToLayer("Ragdoll");
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ragdoll, Layers::NameToLayer("Player"))) << "other racers";
  // Bones that hit one another would be pushed apart where they meet at the joints.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ragdoll, ragdoll));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(ragdoll, Layers::NameToLayer("Ground"))) << "the course";
  // The racer's own capsule stands around its bones, so each of these pairs has to be ignored or
  // the two would push against each other.
  for (Collider* c : rigging->gameObject().GetComponentsInChildren<Collider>(true))
    EXPECT_TRUE(Physics::GetIgnoreCollision(*motor->playerCollider, *c)) << c->gameObject().name;

  Rig* rig = rigging->GetComponent<Rig>();
  Transform* hips = rig->FindBone("Hips");
  // The distance between two neighbouring joints is the length of that limb. It stays the same in
  // any pose as long as the joints hold, so it can be compared before and after the fall.
  auto gap = [&](const char* bone, const char* parent) {
    return glm::length(rig->FindBone(bone)->position() - rig->FindBone(parent)->position());
  };
  const float arm = gap("LowerArm_L", "UpperArm_L"), shin = gap("LowerLeg_R", "UpperLeg_R");
  const float standingHips = hips->position().y;
  motor->Disassemble();
  Frames(75);  // 1.5 s: down on the floor, the wait not over yet
  EXPECT_FALSE(motor->anim->enabled());
  EXPECT_LT(hips->position().y, standingHips - 0.4f) << "the bones fell";
  EXPECT_GT(hips->position().y, -0.05f) << "onto the floor, not through it";
  EXPECT_NEAR(gap("LowerArm_L", "UpperArm_L"), arm, 0.03f) << "the joints hold the body together";
  EXPECT_NEAR(gap("LowerLeg_R", "UpperLeg_R"), shin, 0.03f);
  EXPECT_FALSE(motor->canRun);
  auto* name = racer->GetComponentInChildren<WorldLabel>();
  ASSERT_TRUE(name);
  EXPECT_EQ(name->anchor.get(), &hips->gameObject()) << "the name goes with the body";

  Frames(30);  // past 2 s: up again
  EXPECT_TRUE(motor->canRun);
  EXPECT_FALSE(name->anchor) << "and back over the racer";
  EXPECT_TRUE(motor->anim->enabled());
  for (Rigidbody* b : rigging->boneRB) EXPECT_TRUE(b->isKinematic);
  // A few frames for the animation to pose the bones again. The height is then matched loosely,
  // since the hips move with the pose.
  Frames(5);
  EXPECT_NEAR(hips->position().y, standingHips, 0.25f) << "the animation has the bones back on the racer";
}

TEST_F(TemplateRacerTest, PunchClipSwitchesTheHandOnAtTheImpactAndLetsTheArmsGo) {
  // Just ahead and a little to the left of the puncher (their capsules all but touch), running with it.
  GameObject* victim = Racer(racer->transform().position() + Vector3(-0.3f, 0, 0.75f));
  auto* other = victim->GetComponent<PlayerMovement>();
  Frames(60);
  // The two may have drifted apart while running, so the victim is put back just before the punch,
  // where the side and the reach are known.
  victim->transform().SetPosition(racer->transform().position() + Vector3(-0.3f, 0, 0.75f));
  auto* combat = racer->GetComponent<PlayerCombat>();
  combat->AttackClosestEnemy();
  ASSERT_FALSE(combat->isRightTarget) << "the victim is at smaller x: the left hand";
  bool handOn = false;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    // Remembers a hand that was on in any frame, because the clip has switched it off again by the
    // end of the 40 frames.
    handOn = handOn || combat->leftHandCollider->enabled();
  }
  EXPECT_TRUE(handOn) << "the clip's impact frame switched the hand on";
  EXPECT_FALSE(combat->leftHandCollider->enabled()) << "and off after it";
  EXPECT_FLOAT_EQ(motor->anim->GetLayerWeight(1), 0) << "the punch state has been left";
  // The hand may touch the victim for several frames, yet the punch has to count once on both
  // sides.
  EXPECT_EQ(other->stats.knockDowns, 1);
  EXPECT_EQ(motor->stats.punchesLanded, 1);
  EXPECT_FALSE(combat->rightHandCollider->enabled());
}

}  // namespace
}  // namespace rr
