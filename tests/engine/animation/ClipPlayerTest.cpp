// The simple clip player: the UI clips' values over time, alpha through AlphaTarget, clip
// lookup, one-shot ends and events.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/AlphaTarget.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace rr {
namespace {

// Plays clips through the Animation component and checks the transform and alpha they produce,
// when one-shots end, and the events they call. Alpha goes to a component that implements
// AlphaTarget, here a fake that keeps the last value. The pop-up tests move time by stepping the
// player directly, while the inline clip runs with the world.
struct FakeCanvasGroup : Component, AlphaTarget {
  // Starts outside 0 to 1, so a player that never wrote alpha could not pass.
  float alpha = -1;
  void SetAnimatedAlpha(float a) override { alpha = a; }
};

int g_opened = 0;
struct DoorLeaf : Component {
  void Opened() { ++g_opened; }
};

class ClipPlayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterAnimationTypes();
    Registry::Register<DoorLeaf>("TestDoorLeaf").Method("Opened", &DoorLeaf::Opened);
  }
  void SetUp() override {
    popup = world.CreateObject("Popup");
    group = popup->AddComponent<FakeCanvasGroup>();
    player = popup->AddComponent<Animation>();
  }
  // The margin keeps rounding in the sum from adding a frame: 0.1 s is ten steps of 0.01 s, not
  // eleven.
  void Advance(float seconds) {
    for (float t = 0; t < seconds - 1e-5f; t += 0.01f) player->Step(0.01f);
  }
  World world;
  GameObject* popup = nullptr;
  FakeCanvasGroup* group = nullptr;
  Animation* player = nullptr;
};

// Scale peaks at 1.1 after 0.15 s and is back at 1 by 0.3 s, while alpha is full at the peak. Half
// way to the peak, at 0.075 s, both are at half: 0.55 and 0.5.
TEST_F(ClipPlayerTest, PopUpGrowsOvershootsAndSettlesWhileFadingIn) {
  struct Case {
    float at, scale, alpha;
  };
  ASSERT_TRUE(player->Play("PopUp"));
  // No Step has run yet, so Play itself must have applied the clip's first values.
  EXPECT_FLOAT_EQ(popup->transform().localScale().x, 0);  // no full-size flash on the first frame
  float done = 0;
  for (Case c : {Case{0.075f, 0.55f, 0.5f}, Case{0.15f, 1.1f, 1}, Case{0.3f, 1, 1}}) {
    // The table holds times since the start and Step takes a difference, so the steps are 0.075,
    // 0.075 and 0.15 s.
    player->Step(c.at - done);
    done = c.at;
    EXPECT_NEAR(popup->transform().localScale().x, c.scale, 0.02f) << "t=" << c.at;
    EXPECT_NEAR(group->alpha, c.alpha, 0.02f) << "t=" << c.at;
  }
  EXPECT_FALSE(player->isPlaying());
}

// The clip lasts 0.2 s: alpha is half gone at 0.1 s, and 0.25 s is past the end. The final values
// stay in place after the player has stopped.
TEST_F(ClipPlayerTest, PopUpHideEndsInvisibleAndStops) {
  ASSERT_TRUE(player->Play("PopUpHide"));
  EXPECT_TRUE(player->IsPlaying("PopUpHide"));
  Advance(0.1f);
  EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
  Advance(0.15f);
  EXPECT_NEAR(popup->transform().localScale().x, 0, 1e-4f);
  EXPECT_NEAR(group->alpha, 0, 1e-4f);
  EXPECT_FALSE(player->IsPlaying("PopUpHide"));
}

TEST_F(ClipPlayerTest, PlayingAnotherClipReplacesTheFirst) {
  player->Play("PopUp");
  Advance(0.05f);
  player->Play("ClickButton");
  EXPECT_FALSE(player->IsPlaying("PopUp"));
  EXPECT_TRUE(player->IsPlaying("ClickButton"));
  EXPECT_FALSE(player->Play("NoSuchClip"));
  EXPECT_TRUE(player->IsPlaying("ClickButton"));  // a bad name leaves the playing clip alone
}

// The curves reach the child through their path "Leaf", while the event calls a method on the
// door, the object that holds the player.
TEST_F(ClipPlayerTest, InlineClipsDriveChildrenAndCallEventsOnce) {
  GameObject* door = world.CreateObject("Door");
  GameObject* leaf = world.CreateObject("Leaf", &door->transform());
  door->AddComponent<DoorLeaf>();
  auto* a = door->AddComponent<Animation>();
  a->SetClipsFromJson(nlohmann::json::parse(R"([{ "name": "Afuera", "curves": [
      {"path": "Leaf", "property": "localEulerAngles", "keys": [[0, [0,0,0]], [0.5, [0,90,0]]]},
      {"path": "Leaf", "property": "localPosition", "keys": [[0, [0,0,0]], [0.5, [0,1,0]]]} ],
      "events": [{"time": 1.0, "function": "Opened"}] }])"));
  g_opened = 0;
  ASSERT_TRUE(a->Play("Afuera"));  // the inline clip wins over the library's door clip
  world.RunFor(1.0f);
  // The last keys are at 0.5 s and the world ran for 1 s, so this also checks that their values
  // are held.
  EXPECT_NEAR(Quat::EulerAngles(leaf->transform().localRotation()).y, 90, 0.1f);
  EXPECT_NEAR(leaf->transform().localPosition().y, 1, 1e-4f);
  EXPECT_EQ(g_opened, 1);
}

TEST_F(ClipPlayerTest, SceneDataConfiguresThePlayer) {
  auto objs = SceneLoader::LoadDocument(world, nlohmann::json::parse(R"({"objects": [
      {"name": "Ok", "components": [{"type": "Animation",
        "fields": {"clip": "PopUp", "playAutomatically": true, "clips": ["PopUp", "PopUpHide"]}}]}]})"));
  ASSERT_EQ(objs.size(), 1u);
  auto* a = objs[0]->GetComponent<Animation>();
  ASSERT_NE(a, nullptr);
  // No frame has run since loading, so playAutomatically took effect during the load.
  EXPECT_TRUE(a->IsPlaying("PopUp"));
  ASSERT_NE(a->GetClip("PopUpHide"), nullptr);
  EXPECT_NEAR(a->GetClip("PopUpHide")->length(), 0.2f, 1e-4f);
}

}  // namespace
}  // namespace rr
