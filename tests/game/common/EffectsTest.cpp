// The game's effect calls: one-shot effects clean up after themselves, effects on an object go
// with it, a camera shake leaves the camera where it was, and coins fly into their counter.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/character/RacerJuice.h"
#include "game/common/Effects.h"

namespace rr {
namespace {

// Starts effects in a nearly empty world, runs it for a while and checks both the effect at work
// and what is left when it is over. Run() moves the clock and the world together in steps of 1/60
// s, and the tests look once early, while the effect must show, and once late, when it must be
// gone. The final test needs no world and checks the racer's bounce curve alone.
class EffectsWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    // The effect calls are not handed a world, so this one has to be the current one before the
    // first of them.
    world.MakeCurrent();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1 / 60.f) {
      // The unscaled clock is moved by hand next to the tick, for whatever runs on real time and
      // not on game time.
      Time::unscaledTime += 1 / 60.f;
      world.Tick(1 / 60.f);
    }
  }
  World world;
};

TEST_F(EffectsWorld, AnEffectAtAPointRemovesItsObjectOnceFaded) {
  ParticleSystem* ps = Effects::Play(Effects::kPunchBurst, {1, 2, 3});
  ASSERT_NE(ps, nullptr);
  // Goes empty once the object is destroyed. After the long run only this may be asked, as ps may
  // point to nothing.
  Ref<GameObject> fx(&ps->gameObject());
  Run(0.05f);
  EXPECT_GT(ps->particleCount(), 0);
  Run(2);
  EXPECT_FALSE(fx.get());
  EXPECT_EQ(Effects::Play("NoSuchEffect", {0, 0, 0}), nullptr);
}

TEST_F(EffectsWorld, StarsOnARacerGoWithTheRacer) {
  GameObject* racer = world.CreateObject("Racer");
  Effects::KnockDown(*racer, false);
  Run(0.1f);
  ParticleSystem* stars = racer->GetComponentInChildren<ParticleSystem>();
  ASSERT_NE(stars, nullptr);
  EXPECT_GT(stars->particleCount(), 0);
  Destroy(racer);
  Run(0.05f);
  // The pointer is only compared with the live systems and not followed, since its object went
  // with the racer.
  for (ParticleSystem* p : ParticleSystem::Active()) EXPECT_NE(p, stars);
}

TEST_F(EffectsWorld, ACameraShakeEndsWhereTheCameraWas) {
  GameObject* cam = world.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  auto* follow = cam->AddComponent<FollowCamera>();
  cam->transform().SetPosition({0, 5, -10});
  Run(0.05f);
  Effects::ShakeCamera(0.5f, 0.3f);
  Run(0.1f);
  EXPECT_TRUE(follow->shaking());
  EXPECT_GT(glm::length(cam->transform().position() - Vector3(0, 5, -10)), 1e-3f);
  Run(0.4f);
  EXPECT_FALSE(follow->shaking());
  EXPECT_NEAR(glm::length(cam->transform().position() - Vector3(0, 5, -10)), 0, 1e-4f);
}

TEST_F(EffectsWorld, CoinsFlyIntoTheCounterOneByOne) {
  auto& ui = world.AddSystem<UiSystem>(world);
  ui.SetPointerFromInput(false);
  GameObject* root = world.CreateObject("Canvas");
  root->AddComponent<Canvas>();
  root->AddComponent<RectTransform>()->Stretch();
  GameObject* counter = world.CreateObject("Coins", &root->transform());
  auto* rt = counter->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {1, 1};
  rt->anchoredPosition = {-100, -50};
  // Works out the counter's place now, before the coins are given it as their target.
  ui.Layout();
  int arrived = 0;
  Effects::CoinsToCounter({640, 200}, *rt, 5, [&] { ++arrived; });
  Run(0.1f);
  EXPECT_EQ(arrived, 0) << "they burst out first";
  Run(2);
  EXPECT_EQ(arrived, 5);
  // The one child left is the counter itself, so no coin stays behind on the canvas.
  EXPECT_EQ(root->transform().childCount(), 1) << "the flight cleans up after itself";
}

// A negative first value squashes and a positive one stretches. A bounce of -0.2 starts below
// 0.85, is within 0.01 of rest at 0.55 and is back at 1 by 0.7.
TEST(RacerBounce, SquashAndStretchSettleBackToRest) {
  EXPECT_LT(RacerJuice::BounceAt(-0.2f, 0), 0.85f);
  EXPECT_GT(RacerJuice::BounceAt(0.15f, 0), 1.1f);
  EXPECT_FLOAT_EQ(RacerJuice::BounceAt(-0.2f, 0.7f), 1);
  EXPECT_NEAR(RacerJuice::BounceAt(-0.2f, 0.55f), 1, 0.01f);
}

}  // namespace
}  // namespace rr
