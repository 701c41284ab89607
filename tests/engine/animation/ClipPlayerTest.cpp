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

// Receives the alpha that the player sends through the AlphaTarget interface, so the test needs no
// real UI component. The starting -1 is outside the range of a fade, so it shows that nothing has
// been written yet.
struct FakeCanvasGroup : Component, AlphaTarget {
  float alpha = -1;
  void SetAnimatedAlpha(float a) override { alpha = a; }
};

// Counts calls made by method name from a clip event. It is shared by the whole suite, so a test
// sets it to 0 before it plays.
int g_opened = 0;
struct DoorLeaf : Component {
  void Opened() { ++g_opened; }
};

class ClipPlayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterAnimationTypes();
    // An event in the clip data holds just a function name, and this registration connects it to
    // the C++ method.
    Registry::Register<DoorLeaf>("TestDoorLeaf").Method("Opened", &DoorLeaf::Opened);
  }
  void SetUp() override {
    popup = world.CreateObject("Popup");
    group = popup->AddComponent<FakeCanvasGroup>();
    player = popup->AddComponent<Animation>();
  }
  void Advance(float seconds) {
    // Steps the player directly, without world frames. The margin stops rounding from adding an
    // eleventh step to 0.1 s.
    for (float t = 0; t < seconds - 1e-5f; t += 0.01f) player->Step(0.01f);
  }
  World world;
  GameObject* popup = nullptr;
  FakeCanvasGroup* group = nullptr;
  Animation* player = nullptr;
};

TEST_F(ClipPlayerTest, PopUpGrowsOvershootsAndSettlesWhileFadingIn) {
  struct Case {
    float at, scale, alpha;
  };
  ASSERT_TRUE(player->Play("PopUp"));
  // Play applies the first key by itself, before a single step has run.
  EXPECT_FLOAT_EQ(popup->transform().localScale().x, 0);  // no full-size flash on the first frame
  float done = 0;
  // The times count from the start, so the player is stepped by the differences: 0.075, 0.075 and
  // 0.15 s. The scale is at its peak of 1.1 at 0.15 s, when the fade is complete, and settles at 1
  // by 0.3 s, where the clip stops.
  for (Case c : {Case{0.075f, 0.55f, 0.5f}, Case{0.15f, 1.1f, 1}, Case{0.3f, 1, 1}}) {
    player->Step(c.at - done);
    done = c.at;
    EXPECT_NEAR(popup->transform().localScale().x, c.scale, 0.02f) << "t=" << c.at;
    EXPECT_NEAR(group->alpha, c.alpha, 0.02f) << "t=" << c.at;
  }
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerTest, PopUpHideEndsInvisibleAndStops) {
  ASSERT_TRUE(player->Play("PopUpHide"));
  EXPECT_TRUE(player->IsPlaying("PopUpHide"));
  // The clip lasts 0.2 s, so 0.1 s is half of the fade. The next 0.15 s run past the end, where
  // the last values stay in place after playing stops.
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

TEST_F(ClipPlayerTest, InlineClipsDriveChildrenAndCallEventsOnce) {
  GameObject* door = world.CreateObject("Door");
  GameObject* leaf = world.CreateObject("Leaf", &door->transform());
  // The receiver sits on the object with the player and not on the moving leaf.
  door->AddComponent<DoorLeaf>();
  auto* a = door->AddComponent<Animation>();
  a->SetClipsFromJson(nlohmann::json::parse(R"([{ "name": "Afuera", "curves": [
      {"path": "Leaf", "property": "localEulerAngles", "keys": [[0, [0,0,0]], [0.5, [0,90,0]]]},
      {"path": "Leaf", "property": "localPosition", "keys": [[0, [0,0,0]], [0.5, [0,1,0]]]} ],
      "events": [{"time": 1.0, "function": "Opened"}] }])"));
  g_opened = 0;
  ASSERT_TRUE(a->Play("Afuera"));  // the inline clip wins over the library's door clip
  // One second goes well past the last curve keys at 0.5 s, so the leaf must hold its final pose
  // and the event must not come again.
  world.RunFor(1.0f);
  EXPECT_NEAR(Quat::EulerAngles(leaf->transform().localRotation()).y, 90, 0.1f);
  EXPECT_NEAR(leaf->transform().localPosition().y, 1, 1e-4f);
  EXPECT_EQ(g_opened, 1);
}

// Copies of one template share the clip their data describes; a different document, or a
// nameless one on an object of another name, is a clip of its own.
TEST_F(ClipPlayerTest, InlineClipsAreSharedOnlyBetweenEqualDocuments) {
  const char* bob = R"({"name": "Bob", "loop": true, "curves": [
      {"path": "", "property": "localPosition", "keys": [[0, [0,0,0]], [1, [0,1,0]]]}]})";
  const char* higherBob = R"({"name": "Bob", "loop": true, "curves": [
      {"path": "", "property": "localPosition", "keys": [[0, [0,0,0]], [1, [0,2,0]]]}]})";
  const char* nameless = R"({"curves": [{"path": "", "property": "alpha", "keys": [[0, 0], [1, 1]]}]})";
  struct Case {
    const char* docA;
    const char* objectA;
    const char* docB;
    const char* objectB;
    bool shared;
  } cases[] = {
      {bob, "Coin", bob, "Coin", true},
      {bob, "Coin", bob, "Star", true},  // named in the data: the object's name plays no part
      {bob, "Coin", higherBob, "Coin", false},
      {nameless, "Coin", nameless, "Coin", true},
      {nameless, "Coin", nameless, "Star", false},  // named after the object it sits on
  };
  for (const Case& c : cases) {
    // Makes a new object for each call, so two equal clips can come only from sharing and not from
    // reusing a player.
    auto clipOn = [&](const char* doc, const char* object) {
      auto* a = world.CreateObject(object)->AddComponent<Animation>();
      a->SetClipsFromJson(nlohmann::json::array({nlohmann::json::parse(doc)}));
      // A document without a name is looked up under the name of its object, which is the name its
      // clip was given.
      auto clip = a->GetClip(nlohmann::json::parse(doc).value("name", object));
      EXPECT_NE(clip, nullptr);
      return clip;
    };
    auto a = clipOn(c.docA, c.objectA);
    auto b = clipOn(c.docB, c.objectB);
    // The pointers are compared, so equal means one and the same clip and not two with equal
    // contents.
    EXPECT_EQ(a == b, c.shared) << c.objectA << " / " << c.objectB << ": " << c.docB;
  }
  // A shared clip still plays on each copy by itself.
  GameObject* first = world.CreateObject("Coin");
  GameObject* second = world.CreateObject("Coin");
  auto* pa = first->AddComponent<Animation>();
  auto* pb = second->AddComponent<Animation>();
  for (Animation* p : {pa, pb}) p->SetClipsFromJson(nlohmann::json::array({nlohmann::json::parse(bob)}));
  ASSERT_TRUE(pa->Play("Bob"));
  // Bob rises by 1 over 1 s, so 0.5 s and 0.25 s give the heights 0.5 and 0.25. The first object
  // keeps its height while the second plays, because the playing time belongs to the player and
  // not to the shared clip.
  pa->Step(0.5f);
  ASSERT_TRUE(pb->Play("Bob"));
  pb->Step(0.25f);
  EXPECT_NEAR(first->transform().localPosition().y, 0.5f, 1e-5f);
  EXPECT_NEAR(second->transform().localPosition().y, 0.25f, 1e-5f);
}

TEST_F(ClipPlayerTest, SceneDataConfiguresThePlayer) {
  auto objs = SceneLoader::LoadDocument(world, nlohmann::json::parse(R"({"objects": [
      {"name": "Ok", "components": [{"type": "Animation",
        "fields": {"clip": "PopUp", "playAutomatically": true, "clips": ["PopUp", "PopUpHide"]}}]}]})"));
  ASSERT_EQ(objs.size(), 1u);
  auto* a = objs[0]->GetComponent<Animation>();
  ASSERT_NE(a, nullptr);
  // No frame has been run, so playAutomatically has already started the clip by the time the load
  // returns.
  EXPECT_TRUE(a->IsPlaying("PopUp"));
  ASSERT_NE(a->GetClip("PopUpHide"), nullptr);
  // The document gives just the clip's name, so the curves and the length of 0.2 s come from the
  // library.
  EXPECT_NEAR(a->GetClip("PopUpHide")->length(), 0.2f, 1e-4f);
}

}  // namespace
}  // namespace rr
