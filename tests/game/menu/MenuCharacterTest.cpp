// The menu character's gestures and its circle and label, and the camera's glide between its
// two stations.
#include "tests/game/menu/MenuFixture.h"

#include <functional>
#include <map>

namespace rr::test {
namespace {

using MenuCharacterTest = MenuFixture;

// The gesture a call asks for, read from the trigger it leaves set before the animator takes it.
std::string Gesture(Animator& animator) {
  // Returns the first name found set. A trigger missing from this list reads as an empty string,
  // which the caller rejects as unexpected, so new gestures must be added here.
  for (const char* name : {"Waiting1", "Waiting2", "Waiting3", "Waiting4", "Waiting5", "Victory1", "Victory3",
                           "Defeat1", "Defeat2", "Defeat3", "Hello1", "Buy2", "Select1", "Select2", "Play1", "Play2"})
    if (animator.GetBool(name)) {
      // No frame runs between draws, so the animator never consumes the trigger; left set, it
      // would be read again on the next draw.
      animator.ResetTrigger(name);
      return name;
    }
  return "";
}

TEST_F(MenuCharacterTest, EachGestureDrawsFromItsOwnTriggers) {
  StartScene();
  struct Case {
    std::function<void()> call;
    std::map<std::string, int> weights;  // how often each trigger is expected, relative
  };
  const Case cases[] = {
      {[&] { player->RandomWaitingAnimation(); }, {{"Waiting1", 1}, {"Waiting2", 1}, {"Waiting3", 1}, {"Waiting4", 1}, {"Waiting5", 1}}},
      {[&] { player->RandomHelloAnimation(); }, {{"Hello1", 1}}},
      {[&] { player->RandomVictoryAnimation(); }, {{"Victory1", 1}, {"Victory3", 2}}},
      {[&] { player->RandomDefeatAnimation(); }, {{"Defeat1", 1}, {"Defeat2", 1}, {"Defeat3", 1}}},
      {[&] { player->RandomBuyAnimation(); }, {{"Buy2", 1}}},
      {[&] { player->RandomSelectAnimation(); }, {{"Select1", 1}, {"Select2", 1}}},
      {[&] { player->RandomPlayAnimation(); }, {{"Play1", 1}, {"Play2", 1}}},
  };
  constexpr int kDraws = 3000;
  for (const Case& c : cases) {
    std::map<std::string, int> seen;
    for (int i = 0; i < kDraws; ++i) {
      c.call();
      ++seen[Gesture(*animator)];
    }
    int total = 0;
    for (auto& [name, w] : c.weights) total += w;
    for (auto& [name, count] : seen) {
      ASSERT_TRUE(c.weights.count(name)) << "unexpected trigger '" << name << "'";
      // Victory has weights 1 and 2, so 3000 draws should give 1000 and 2000, each within 150.
      // Every total used here divides 3000 evenly, so the integer division loses nothing. Random
      // spread is about 27 draws at most, far inside the tolerance.
      EXPECT_NEAR(count, kDraws * c.weights.at(name) / total, kDraws * 0.05) << name;
    }
    // The loop above sees only triggers that occurred; this catches an expected one that was never
    // drawn.
    EXPECT_EQ(seen.size(), c.weights.size());
  }
}

// Shop is called twice and Main once on purpose: a toggle would show the circle again after the
// second call, and a counter would keep it hidden after Main.
TEST_F(MenuCharacterTest, CircleAndLabelStepAsideForTheShopViewAndComeBack) {
  StartScene();
  player->Shop();
  player->Shop();
  EXPECT_FALSE(Shown(player->circle));
  EXPECT_FALSE(Shown(player->canvas));
  player->Main();
  EXPECT_TRUE(Shown(player->circle));
  EXPECT_TRUE(Shown(player->canvas));
}

TEST_F(MenuCharacterTest, CameraEasesATenthOfTheWayEachFrameAndTurnsAroundMidGlide) {
  ToMainMenu();
  Transform& cam = camera->transform();
  const Vector3 main = mainStation->transform().position(), shop = shopStation->transform().position();
  ASSERT_LT(Vec::Distance(cam.position(), main), 1e-4f);
  menu->OpenShopButon();
  EXPECT_FALSE(Shown(player->circle));
  Frames(1);
  // From (0, 2, -5) towards (-1, 1.5, -3), the first frame should land on (-0.1, 1.95, -4.8).
  EXPECT_NEAR(Vec::Distance(cam.position(), main + (shop - main) * 0.1f), 0, 1e-4f);
  Frames(21);  // 90 % of a move takes about 22 frames
  // Each frame leaves nine tenths of the distance, and 0.9 to the power 22 is about 0.098, just
  // under the tenth allowed here. One frame fewer would fail.
  EXPECT_GT(Vec::Distance(cam.position(), main), 0.9f * Vec::Distance(shop, main));
  EXPECT_LT(Quat::Angle(cam.rotation(), shopStation->transform().rotation()),
            0.15f * Quat::Angle(mainStation->transform().rotation(), shopStation->transform().rotation()));

  // Back while still gliding: the next frame heads home from wherever the camera is, no jump.
  menu->OpenShopButon();
  // Opened and closed with no frame between, so the circle must come back from the call itself.
  menu->BackToMenuButton();
  EXPECT_TRUE(Shown(player->circle));
  Frames(3);
  menu->OpenShopButon();
  Frames(5);
  const Vector3 midway = cam.position();
  menu->BackToMenuButton();
  Frames(1);
  EXPECT_NEAR(Vec::Distance(cam.position(), midway + (main - midway) * 0.1f), 0, 1e-4f);
  // With the frame above that makes 101 steps, leaving about 0.000024 of the way from midway.
  Frames(100);
  EXPECT_LT(Vec::Distance(cam.position(), main), 1e-3f);
  EXPECT_LT(Quat::Angle(cam.rotation(), mainStation->transform().rotation()), 0.1f);
}

}  // namespace
}  // namespace rr::test
