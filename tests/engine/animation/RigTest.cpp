// The humanoid rig and its clips, and the racer's controller driving it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ChannelSet.h"
#include "engine/animation/ClipLibrary.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/animation/Rig.h"
#include "engine/animation/RigBuilder.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace rr {
namespace {

// Builds the humanoid rig, then plays library clips and the named controllers on it, judging the
// result mainly by where bones end up in the world. The clip test works without an Animator: a
// ChannelSet maps a clip, binds it to the bones, samples it into a Pose and applies that. The
// controller tests set parameters on an Animator and check the states that follow. Calls from clip
// events and state hooks are counted in globals.
int g_getUps = 0;
int g_punchExits = 0;
struct Motor : Component {
  void GetUp() { ++g_getUps; }
};
// Registered as "PunchBehaviour", the name under which the Racer controller's punch states get
// their hook. It receives the layer it runs on, so it lowers the weight of that layer and no
// other.
struct PunchExit : StateMachineBehaviour {
  void OnStateExit(Animator& a, int layer) override {
    ++g_punchExits;
    a.SetLayerWeight(layer, 0);
  }
};

class RigTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterAnimationTypes();
    Registry::Register<Motor>("TestMotor").Method("GetUp", &Motor::GetUp);
    StateMachineBehaviour::Register<PunchExit>("PunchBehaviour");
  }
  void SetUp() override {
    racer = world.CreateObject("Racer");
    rig = RigBuilder::Build(world, &racer->transform());
  }
  // Compares bone origins in world space, with the floor at y = 0. The start value lies far above
  // any bone, so the first one replaces it.
  float LowestBone() const {
    float low = 1e9f;
    for (auto& b : rig->bones()) low = std::min(low, b.object->transform().position().y);
    return low;
  }
  World world;
  GameObject* racer = nullptr;
  Rig* rig = nullptr;
};

TEST_F(RigTest, SkeletonHasEveryBoneStandingOnTheGround) {
  for (const std::string& name : HumanoidBone::All()) EXPECT_NE(rig->FindBone(name), nullptr) << name;
  // With every name found above, equal counts also rule out an extra bone.
  EXPECT_EQ(rig->bones().size(), HumanoidBone::All().size());
  EXPECT_NEAR(rig->FindBone("Toes_L")->position().y, 0, 1e-5f);
  EXPECT_NEAR(rig->FindBone("Toes_R")->position().y, 0, 1e-5f);
  EXPECT_NEAR(LowestBone(), 0, 1e-5f);
  float head = rig->FindBone("Head")->position().y;
  EXPECT_GT(head, 1.4f);
  EXPECT_LT(head, 1.8f);
  // The left side is on -x when facing +z.
  EXPECT_LT(rig->FindBone("Hand_L")->position().x, 0);
  EXPECT_GT(rig->FindBone("Hand_R")->position().x, 0);
}

TEST_F(RigTest, EveryHumanoidClipGivesFinitePosesThatStayNearTheGround) {
  for (const std::string& shortName : HumanoidClips::Names()) {
    auto clip = ClipLibrary::Find(HumanoidClips::Name(shortName));
    ASSERT_NE(clip, nullptr) << shortName;
    EXPECT_GT(clip->length(), 0.2f) << shortName;
    ChannelSet channels;
    channels.Map(clip);
    // Binding connects the channels that Map has set up, so Map comes first. The curves' paths
    // start at the Skeleton object, not at the racer.
    channels.Bind(racer->transform().Find("Skeleton")->gameObject(), rig);
    Pose pose;
    // Steps of a sixteenth give 17 samples with both ends included; the margin keeps rounding from
    // losing the last one.
    for (float t = 0; t <= clip->length() + 1e-4f; t += clip->length() / 16) {
      channels.Sample(clip, t, pose);
      channels.Apply(pose, true);
      for (auto& b : rig->bones()) {
        Vector3 p = b.object->transform().position();
        // Checked before the height limits because LowestBone would hide a NaN: std::min(low, NaN)
        // keeps low.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << shortName << " " << b.name;
      }
      // No pose sinks into the floor or floats away (jumps lift the hips a little).
      EXPECT_GT(LowestBone(), -0.2f) << shortName << " t=" << t;
      EXPECT_LT(LowestBone(), 0.5f) << shortName << " t=" << t;
    }
    // A bone without a curve in the next clip would otherwise keep this clip's last pose and
    // distort the heights measured there.
    rig->ResetPose();
  }
}

// On a wrap the value at the clip's length is followed by the value at 0, so the two must agree in
// every curve. The comparison is exact: a last key merely close to the first fails.
TEST_F(RigTest, LoopingClipsJoinWithoutAJump) {
  for (const std::string& shortName : HumanoidClips::Names()) {
    auto clip = ClipLibrary::Find(HumanoidClips::Name(shortName));
    if (!clip->loop) continue;
    for (auto& c : clip->curves())
      EXPECT_EQ(c.curve.Evaluate(0), c.curve.Evaluate(clip->length())) << shortName << " " << c.path;
  }
}

// This is one continuous story: each part starts in the state and with the parameters the one
// before left behind, so the order of the parts matters.
TEST_F(RigTest, RacerControllerRunsJumpsIsKnockedDownAndGetsUp) {
  racer->AddComponent<Motor>();
  auto* anim = racer->AddComponent<Animator>();
  anim->SetController("Racer");
  ASSERT_NE(anim->controller(), nullptr);
  for (const char* p : {"Run", "Walking", "Idle", "IsFalling", "Vertical", "Jump", "KnockDown", "GetHit", "Falling",
                        "Climb", "ClimbTop", "Victory", "Sit", "Finished", "PunchLeft", "PunchRight"})
    EXPECT_TRUE(anim->HasParameter(p)) << p;
  for (auto& layer : anim->controller()->layers)
    for (auto& s : layer.states) {
      // A state named Empty plays nothing, so it has no clip to check; in any other state a null
      // clip would mean there is nothing to show.
      if (s.name == "Empty") continue;
      EXPECT_NE(s.clip, nullptr) << s.name;
    }
  EXPECT_EQ(anim->avatar(), nullptr);  // found on the first evaluation
  auto run = [&](float s) {
    for (float t = 0; t < s; t += 0.02f) anim->Evaluate(0.02f);
  };
  run(0.1f);
  EXPECT_EQ(anim->avatar(), rig);
  EXPECT_TRUE(anim->IsInState("Idle"));
  anim->SetTrigger("Run");
  run(0.3f);
  EXPECT_TRUE(anim->IsInState("Run"));
  Vector3 handRunning = rig->FindBone("Hand_L")->position();
  run(0.3f);
  // The racer object itself is not moved, so the distance comes from the animation alone.
  EXPECT_GT(Vec::Distance(handRunning, rig->FindBone("Hand_L")->position()), 0.05f);  // arms swing

  anim->SetTrigger("Jump");
  run(0.1f);
  EXPECT_TRUE(anim->IsInState("Jump"));
  anim->SetBool("IsFalling", true);
  run(0.5f);
  EXPECT_TRUE(anim->IsInState("Fall"));
  anim->SetBool("IsFalling", false);
  run(0.2f);
  EXPECT_TRUE(anim->IsInState("Run"));

  // Punch on layer 1: the behaviour drops the layer's weight once the punch is over.
  anim->SetLayerWeight(1, 1);
  anim->SetTrigger("PunchRight");
  run(0.1f);
  EXPECT_TRUE(anim->IsInState("PunchRight", 1));
  // By now 0.8 s have passed since the trigger, enough for the punch to end and the layer to
  // return to Empty, which is when the hook runs.
  run(0.7f);
  EXPECT_TRUE(anim->IsInState("Empty", 1));
  EXPECT_EQ(g_punchExits, 1);
  EXPECT_EQ(anim->GetLayerWeight(1), 0);

  g_getUps = 0;
  anim->SetBool("Run", false);  // the knock-down switches running off
  anim->SetTrigger("KnockDown");
  run(0.8f);
  EXPECT_TRUE(anim->IsInState("KnockDown"));
  EXPECT_LT(rig->FindBone("Hips")->position().y, 0.3f);  // lying on the ground
  // Brings the time since the knock-down to 2.1 s, past the event in the get-up clip. The count is
  // checked again after running resumes, to show that the event does not repeat.
  run(1.3f);
  EXPECT_EQ(g_getUps, 1);  // the get-up clip calls the motor back once
  anim->SetBool("Run", true);
  run(0.5f);
  EXPECT_TRUE(anim->IsInState("Run"));
  EXPECT_EQ(g_getUps, 1);
}

TEST_F(RigTest, MenuControllerHasEveryGestureTrigger) {
  auto* anim = racer->AddComponent<Animator>();
  anim->SetController("MenuCharacter");
  // Each name is both the trigger and the state it leads to. The gestures follow one another
  // without a pause, so each must cut in on the previous one within three frames.
  for (const char* g : {"Waiting1", "Waiting2", "Waiting3", "Waiting4", "Waiting5", "Victory1", "Victory3", "Defeat1",
                        "Defeat2", "Defeat3", "Hello1", "Buy2", "Select1", "Select2", "Play1", "Play2"}) {
    anim->SetTrigger(g);
    for (int i = 0; i < 3; ++i) anim->Evaluate(0.02f);
    EXPECT_TRUE(anim->IsInState(g)) << g;
  }
  // 200 frames of 0.02 s are 4 s, enough for the last gesture to finish and return to Idle without
  // a trigger.
  for (int i = 0; i < 200; ++i) anim->Evaluate(0.02f);
  EXPECT_TRUE(anim->IsInState("Idle"));
}

}  // namespace
}  // namespace rr
