// The animator's state machine: conditions, triggers, exit times, any-state, cross-fades,
// state hooks, clip events, layers, the enabled flag and avatar swaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipLibrary.h"
#include "engine/animation/Rig.h"
#include "engine/animation/RigBuilder.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace rr {
namespace {

// Global because the receiver and the hook have no link to the running test; SetUp empties it.
std::vector<std::string> g_calls;

// Sits on the same object as the animator, where clip events find its methods by their registered
// names.
struct Receiver : Component {
  void Ping() { g_calls.push_back("Ping"); }
  void Count(int n) { g_calls.push_back("Count" + std::to_string(n)); }
};

// On entry the layer already names the new state, so the record tells which state was entered. The
// exit record holds just the layer number.
struct Hook : StateMachineBehaviour {
  void OnStateEnter(Animator& a, int layer) override { g_calls.push_back("enter " + a.GetCurrentStateName(layer)); }
  void OnStateExit(Animator&, int layer) override { g_calls.push_back("exit L" + std::to_string(layer)); }
};

// A one-bone clip turning "Bone" about y to `yaw` degrees, held.
std::shared_ptr<AnimationClip> YawClip(const std::string& name, float yaw, float length, bool loop) {
  auto c = std::make_shared<AnimationClip>(name, length, loop);
  // One key gives the same value at any time, so a measured yaw tells which clips are blended and
  // how strongly, not how long they have run.
  c->AddCurve("Bone", ClipProperty::LocalEulerAngles).curve.AddKey(0.f, Vector3(0, yaw, 0));
  return c;
}

// Go drives both layers: Base goes from A to B over a 0.2 s fade, while Top goes from any state to
// Over. Top starts at weight 0, so Base alone shapes the pose until a test raises it. Hit and Spin
// play the same looping clip but set their own loop flag and events. Only A and B carry the hook,
// so other states leave no enter or exit records. Once and the state Hit return to A by exit time
// alone.
const char* kController = R"({
  "parameters": [ {"name": "Go", "type": "bool"}, {"name": "Speed", "type": "float"},
                  {"name": "Mode", "type": "int"}, {"name": "Hop", "type": "trigger"},
                  {"name": "Hit", "type": "trigger"} ],
  "layers": [
    { "name": "Base", "defaultState": "A",
      "states": [ {"name": "A", "clip": "T/A", "behaviours": ["TestHook"]},
                  {"name": "B", "clip": "T/B", "behaviours": ["TestHook"]},
                  {"name": "Fast", "clip": "T/A"}, {"name": "Three", "clip": "T/A"},
                  {"name": "Once", "clip": "T/Once"},
                  {"name": "Hit", "clip": "T/B", "loop": false, "events": [{"time": 0.5, "function": "Count", "int": 7}]},
                  {"name": "Spin", "clip": "T/B", "loop": true, "events": [{"time": 0.5, "function": "Count", "int": 1}]} ],
      "anyState": [ {"to": "Hit", "conditions": [{"parameter": "Hit"}], "canTransitionToSelf": false} ],
      "transitions": [
        {"from": "A", "to": "B", "conditions": [{"parameter": "Go"}], "duration": 0.2},
        {"from": "B", "to": "A", "conditions": [{"parameter": "Go", "mode": "ifNot"}]},
        {"from": "A", "to": "Fast", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.5}]},
        {"from": "A", "to": "Three", "conditions": [{"parameter": "Mode", "mode": "equals", "threshold": 3}]},
        {"from": "A", "to": "Once", "conditions": [{"parameter": "Hop"}]},
        {"from": "Once", "to": "A", "exitTime": 1.0},
        {"from": "Hit", "to": "A", "exitTime": 1.0} ] },
    { "name": "Top", "weight": 0, "defaultState": "Empty",
      "states": [ {"name": "Empty"}, {"name": "Over", "clip": "T/Over"} ],
      "anyState": [ {"to": "Over", "conditions": [{"parameter": "Go"}], "canTransitionToSelf": false} ] } ] })";

class AnimatorTest : public ::testing::Test {
 protected:
  // SetUp parses a controller that refers to these clips and to TestHook by name, so they are
  // registered before the first test, once for the whole suite.
  static void SetUpTestSuite() {
    RegisterAnimationTypes();
    Registry::Register<Receiver>("TestReceiver").Method("Ping", &Receiver::Ping).Method("Count", &Receiver::Count);
    StateMachineBehaviour::Register<Hook>("TestHook");
    ClipLibrary::Register(YawClip("T/A", 0, 1, true));
    ClipLibrary::Register(YawClip("T/B", 90, 1, true));
    ClipLibrary::Register(YawClip("T/Over", -90, 1, true));
    auto once = YawClip("T/Once", 45, 0.5f, false);
    // Event times are fractions of the clip, so 1.0 is the end of this 0.5 s clip and not a full
    // second.
    once->AddEvent(1.0f, "Ping");
    ClipLibrary::Register(once);
  }
  void SetUp() override {
    g_calls.clear();
    // The condition test calls SetUp again for each case, so the pointers move to a new character
    // with fresh parameters. The earlier ones stay in the world but are no longer stepped by Step.
    obj = world.CreateObject("Character");
    bone = world.CreateObject("Bone", &obj->transform());
    obj->AddComponent<Receiver>();
    anim = obj->AddComponent<Animator>();
    anim->SetController(AnimatorController::FromJson(nlohmann::json::parse(kController), "Test"));
    // FromJson gives null for a document it refuses, so a mistake in the text above stops the test
    // here.
    ASSERT_NE(anim->controller(), nullptr);
  }
  // Calls Evaluate itself, so the world's frames play no part. The small margin keeps rounding
  // from adding a step: 0.1 s at 0.02 s is five calls.
  void Step(float seconds, float dt = 0.02f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) anim->Evaluate(dt);
  }
  // Brings the angle into the range from -180 to 180, so that the top layer's turn reads as -90
  // and not 270.
  float BoneYaw() const {
    float y = Quat::EulerAngles(bone->transform().localRotation()).y;
    return y > 180 ? y - 360 : y;
  }
  World world;
  GameObject* obj = nullptr;
  GameObject* bone = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ConditionsOfEveryKindPickTheirTransition) {
  struct Case {
    const char* name;
    std::function<void(Animator&)> set;
    const char* expected;
  };
  // Greater is strict: a speed of 0.5 stays in A at the threshold of 0.5, and 0.6 goes to Fast.
  const Case cases[] = {
      {"nothing set", [](Animator&) {}, "A"},
      {"bool true", [](Animator& a) { a.SetBool("Go", true); }, "B"},
      {"float at threshold", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "A"},
      {"float above", [](Animator& a) { a.SetFloat("Speed", 0.6f); }, "Fast"},
      {"int equal", [](Animator& a) { a.SetInteger("Mode", 3); }, "Three"},
      {"int other", [](Animator& a) { a.SetInteger("Mode", 2); }, "A"},
      {"unknown name ignored", [](Animator& a) { a.SetBool("Nope", true); }, "A"},
  };
  for (const Case& c : cases) {
    SetUp();
    Step(0.1f);
    c.set(*anim);
    // Half of the 0.2 s fade to B is enough, because the current state is the target as soon as
    // the fade starts.
    Step(0.1f);
    EXPECT_EQ(anim->GetCurrentStateName(), c.expected) << c.name;
  }
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
  Step(0.1f);
  anim->SetTrigger("Hop");
  // A single evaluation takes the transition, and that clears the trigger, as the next checks
  // show.
  Step(0.02f);
  EXPECT_TRUE(anim->IsInState("Once"));
  EXPECT_FALSE(anim->GetBool("Hop"));
  Step(0.6f);  // past the exit time: back to A, and the used trigger does not send it again
  EXPECT_TRUE(anim->IsInState("A"));
  Step(0.2f);
  EXPECT_TRUE(anim->IsInState("A"));
  // A trigger set where no transition uses it waits for one.
  anim->SetBool("Go", true);
  Step(0.3f);
  // Hop is used only by a transition out of A, and Go holds the machine in B, so nothing consumes
  // the trigger and it stays set until the reset.
  anim->SetTrigger("Hop");
  Step(0.1f);
  EXPECT_TRUE(anim->IsInState("B"));
  EXPECT_TRUE(anim->GetBool("Hop"));
  anim->ResetTrigger("Hop");
  EXPECT_FALSE(anim->GetBool("Hop"));
}

TEST_F(AnimatorTest, ExitTimeHoldsUntilThatNormalisedTime) {
  Step(0.02f);
  anim->SetTrigger("Hop");
  Step(0.02f);
  ASSERT_TRUE(anim->IsInState("Once"));
  Step(0.4f);  // 0.4 of a 0.5 s clip
  EXPECT_TRUE(anim->IsInState("Once"));
  // 0.4 s of 0.5 s is 0.8. The tolerance of 0.05 covers one step, which is 0.02 s or 0.04 of this
  // clip.
  EXPECT_NEAR(anim->GetNormalizedTime(), 0.8f, 0.05f);
  // This brings the time in Once to about 0.52 s, past its end, so the exit time of 1.0 lets it
  // go.
  Step(0.12f);
  EXPECT_TRUE(anim->IsInState("A"));
}

TEST_F(AnimatorTest, AnyStateCutsInButNotIntoItself) {
  anim->SetBool("Go", true);
  Step(0.5f);
  ASSERT_TRUE(anim->IsInState("B"));
  anim->SetTrigger("Hit");
  // B has no transition of its own to Hit, so the any-state one is what takes it there.
  Step(0.02f);
  EXPECT_TRUE(anim->IsInState("Hit"));
  anim->SetTrigger("Hit");
  Step(0.5f);  // refused while in Hit: the state is not restarted
  EXPECT_NEAR(anim->GetNormalizedTime(), 0.5f, 0.03f);
}

// The state changes at once, but the pose and the exit hook follow the 0.2 s fade. The steps stop
// at 0.02 s, 0.12 s and 0.24 s: at the start, in the middle and after the end.
TEST_F(AnimatorTest, CrossFadeBlendsThenEndsWithTheExitHook) {
  Step(0.1f);
  g_calls.clear();
  anim->SetBool("Go", true);
  // Go also sends the top layer to Over at -90, which must not pull on the yaw measured here.
  anim->SetLayerWeight(1, 0);
  Step(0.02f);
  ASSERT_TRUE(anim->IsInState("B"));
  EXPECT_TRUE(anim->IsInTransition());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"enter B"}));  // A's exit waits for the fade
  Step(0.1f);
  // The wide bounds accept any reasonable shape of fade, but neither end of it.
  EXPECT_GT(BoneYaw(), 20);  // about half way from 0 to 90
  EXPECT_LT(BoneYaw(), 70);
  Step(0.12f);
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_NEAR(BoneYaw(), 90, 0.5f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"enter B", "exit L0"}));
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPass) {
  Step(0.02f);
  anim->SetTrigger("Hop");  // one-shot clip, event at its end
  // 1.5 s plays Once to its end and then runs on for about a second in A, so a second call would
  // show up in the count.
  Step(1.5f);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Ping"), 1);
  g_calls.clear();
  anim->SetTrigger("Hit");  // the state's own event at 0.5 carries an int
  // 0.9 s passes the event in the middle of the 1 s clip and stays short of the exit at its end.
  Step(0.9f);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Count7"), 1);
  // A looping state fires on every loop, even when one long frame spans two loops.
  anim->Play("Spin");
  g_calls.clear();
  // From 0 to 2.2 s the 1 s clip passes its middle at 0.5 s and at 1.5 s, which gives two calls.
  // The next second goes on to 3.2 s and passes 2.5 s, which gives the third.
  anim->Evaluate(2.2f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Count1", "Count1"}));
  Step(1.0f);
  EXPECT_EQ(g_calls.size(), 3u);
}

TEST_F(AnimatorTest, LayerWeightBlendsTheUpperLayerOverTheBase) {
  anim->SetBool("Go", true);  // base goes to B (90), the top layer to Over (-90)
  // Half a second outlasts the base fade, so both layers stand at their full angles before the
  // weights are tried.
  Step(0.5f);
  struct Case {
    float weight, yaw;
  };
  // Weight 0 leaves the base's 90, 1 replaces it with -90, and 0.5 lands midway at 0.
  for (Case c : {Case{0, 90}, Case{1, -90}, Case{0.5f, 0}}) {
    anim->SetLayerWeight(1, c.weight);
    Step(0.02f);
    EXPECT_NEAR(BoneYaw(), c.yaw, 1) << "weight " << c.weight;
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), c.weight);
  }
  anim->SetLayerWeight(1, 3);
  EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 1);  // clamped
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPose) {
  anim->SetBool("Go", true);
  anim->SetLayerWeight(1, 0);
  // Stops in the middle of the 0.2 s fade, where the pose would go on changing if the animator
  // still ran.
  Step(0.1f);
  float held = BoneYaw();
  anim->SetEnabled(false);
  // The frames go through the world, because that is where a disabled animator has to be left out.
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(BoneYaw(), held);
  EXPECT_TRUE(anim->IsInTransition());  // time stood still too
  anim->SetEnabled(true);
  world.StepFrames(30);
  EXPECT_NEAR(BoneYaw(), 90, 0.5f);
}

// Both rigs have a Head bone under the same character, so the bone's name alone cannot tell which
// one moves. The avatar decides, whether it is given as a pointer or by the rig's name.
TEST_F(AnimatorTest, SwappedAvatarDrivesTheNewRigsBones) {
  auto c = std::make_shared<AnimatorController>();
  AnimatorState st;
  st.name = "Lift";
  auto clip = std::make_shared<AnimationClip>("Lift", 1, true);
  clip->AddCurve("Head", ClipProperty::LocalEulerAngles).curve.AddKey(0.f, Vector3(30, 0, 0));
  st.clip = clip;
  st.loop = true;
  AnimatorLayer layer;
  layer.states.push_back(st);
  // The layer is copied here, as its state was above, so both must be filled in beforehand.
  c->layers.push_back(layer);
  Rig* first = RigBuilder::Build(world, &obj->transform(), {"PackA"});
  Rig* second = RigBuilder::Build(world, &obj->transform(), {"PackB"});
  anim->SetController(c);
  anim->SetAvatar(first);
  anim->Evaluate(0.02f);
  EXPECT_NEAR(Quat::EulerAngles(first->FindBone("Head")->localRotation()).x, 30, 0.01f);
  // The second rig still has its rest rotation, which shows that the clip went to the chosen rig
  // alone.
  EXPECT_EQ(second->FindBone("Head")->localRotation(), Quat::identity);
  anim->SetAvatar("PackB");
  anim->Evaluate(0.02f);
  EXPECT_EQ(anim->avatar(), second);
  EXPECT_NEAR(Quat::EulerAngles(second->FindBone("Head")->localRotation()).x, 30, 0.01f);
}

// Parameters are found by name however many there are and however alike their names (same
// length, same first and last letters); names that are not there, even close ones, find nothing.
TEST(AnimatorParametersTest, EveryParameterIsFoundByItsOwnName) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Many";
  // One empty state is enough, since the test reads parameters and plays no clip.
  c->layers.push_back(AnimatorLayer{"Base", 1, 0, {AnimatorState{}}, {}});
  std::vector<std::string> names = {"Run", "Rin", "Ran", "R", "Rn", "Vertical", "Victory", "PunchLeft", "PunchRight"};
  for (int i = 0; i < 40; ++i) names.push_back("P" + std::to_string(i));
  for (auto& n : names) c->parameters.push_back({n, AnimatorParameterType::Float, 0});
  c->parameters.push_back({"Jump", AnimatorParameterType::Trigger, 0});
  World world;
  auto* anim = world.CreateObject("Character")->AddComponent<Animator>();
  anim->SetController(c);
  // The whole set is written before anything is read back, so two names sharing one place would
  // show the later value. Values start at 1, because 0 is also what an unknown name gives.
  for (size_t i = 0; i < names.size(); ++i) anim->SetFloat(names[i], static_cast<float>(i + 1));
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_TRUE(anim->HasParameter(names[i])) << names[i];
    EXPECT_EQ(anim->GetFloat(names[i]), static_cast<float>(i + 1)) << names[i];
  }
  anim->SetTrigger("Jump");
  EXPECT_EQ(anim->TriggerCount("Jump"), 1u);
  for (const char* missing : {"", "run", "Rum", "P40", "Punch", "Jumps", "Victor"}) {
    EXPECT_FALSE(anim->HasParameter(missing)) << missing;
    EXPECT_EQ(anim->GetFloat(missing), 0.f) << missing;
    EXPECT_EQ(anim->TriggerCount(missing), 0u) << missing;
  }
}

TEST(AnimatorControllerTest, BrokenDocumentsAreRefusedNotFatal) {
  // In turn: an array in place of an object, no layers, a layer without states, and a float
  // parameter whose default is text.
  const char* docs[] = {
      R"([1, 2])",
      R"({"layers": []})",
      R"({"layers": [{"states": []}]})",
      R"({"layers": [{"states": [{"name": "A"}]}], "parameters": [{"name": "x", "type": "float", "default": "oops"}]})",
  };
  for (const char* d : docs) EXPECT_EQ(AnimatorController::FromJson(nlohmann::json::parse(d), "bad"), nullptr) << d;
  // A transition that could never stop firing is dropped, the rest of the controller kept.
  auto c = AnimatorController::FromJson(
      nlohmann::json::parse(R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}],
                                "transitions": [{"from": "A", "to": "B"}, {"from": "A", "to": "Nowhere", "exitTime": 1}]}]})"),
      "partial");
  ASSERT_NE(c, nullptr);
  // Both transitions leave A and both are gone: the first has neither a condition nor an exit
  // time, and the second leads to a state that does not exist.
  EXPECT_TRUE(c->layers[0].states[0].transitions.empty());
}

}  // namespace
}  // namespace rr
