// The race scene as the game loads it: scene data wired to the controller and the HUD, the test
// course under it, and the camera intro ending in the start trigger.
#include <gtest/gtest.h>

#include "engine/analytics/Analytics.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/character/CharacterTypes.h"
#include "game/character/PlayerMovement.h"
#include "game/profile/SkinTypes.h"
#include "game/race/BotsNames.h"
#include "game/race/CameraIntro.h"
#include "game/race/FinishLine.h"
#include "game/race/GameManager.h"
#include "game/course/RandomSection.h"
#include "game/course/Stage.h"
#include "engine/core/SceneLoader.h"
#include "game/race/RespawnPoint.h"
#include "game/race/Respawner.h"
#include "game/race/UI_Race.h"
#include "game/sound/AudioManager.h"

namespace rr {
namespace {

// Each test gets a freshly loaded scene "01". The component types are registered before the load
// so that the scene data can be turned into components. A failed ASSERT in SetUp keeps the test
// body from running, so the tests can use gm and ui without checking them again.
class RaceSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    RegisterCharacterTypes();
    world.LoadScene("01");
    GameObject* g = world.Find("GameManager");
    ASSERT_NE(g, nullptr);
    gm = g->GetComponent<GameManager>();
    ui = g->GetComponent<UI_Race>();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(ui, nullptr);
  }
  World world;
  GameManager* gm = nullptr;
  UI_Race* ui = nullptr;
};

TEST_F(RaceSceneTest, EveryControllerAndHudFieldIsWired) {
  EXPECT_TRUE(gm->online);
  EXPECT_NE(gm->gameObject().GetComponent<BotsNames>(), nullptr);
  for (const void* p : {(const void*)gm->startPosition, (const void*)gm->joystick, (const void*)gm->freeLook,
                        (const void*)gm->audio, (const void*)gm->fireworks, (const void*)gm->fireworks2,
                        (const void*)gm->noInternet, (const void*)gm->punchButton})
    EXPECT_NE(p, nullptr);
  EXPECT_NE(world.Find("AudioManager")->GetComponent<AudioManager>(), nullptr);
  for (const void* p : {(const void*)ui->clock, (const void*)ui->players, (const void*)ui->timeClock,
                        (const void*)ui->countDown, (const void*)ui->playersFinished, (const void*)ui->playersTotal,
                        (const void*)ui->endRaceText, (const void*)ui->fadeOut, (const void*)ui->fadeIn,
                        (const void*)ui->okButton, (const void*)ui->punchPanel, (const void*)ui->exitPopUp,
                        (const void*)ui->boost})
    EXPECT_NE(p, nullptr);
  // Each button reaches its handler on the controller's object.
  struct Case {
    GameObject* button;
    const char* method;
  };
  Transform& popup = ui->exitPopUp->transform();
  for (Case c : {Case{ui->okButton, "OkButton"}, Case{&popup.Find("Panel/YesButton")->gameObject(), "PopUpExitYesButton"},
                 Case{&popup.Find("Panel/NoButton")->gameObject(), "PopUpExitNoButton"}}) {
    auto* b = c.button->GetComponent<Button>();
    ASSERT_NE(b, nullptr) << c.method;
    ASSERT_EQ(b->onClick.persistentCalls.size(), 1u);
    EXPECT_EQ(b->onClick.persistentCalls[0].target.get(), &gm->gameObject());
    EXPECT_EQ(b->onClick.persistentCalls[0].method, c.method);
  }
  EXPECT_FALSE(gm->fireworks->activeSelf());
  EXPECT_FALSE(ui->exitPopUp->activeSelf());
  auto* stage = world.FindObjectOfType<Stage>();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->skyboxes.size(), 3u);
  const auto slots = stage->Slots();
  ASSERT_EQ(slots.size(), 3u);
  for (RandomSection* slot : slots) EXPECT_EQ(slot->sections.size(), 11u) << slot->gameObject().name;
  EXPECT_NE(world.FindObjectOfType<Respawner>(), nullptr);
  EXPECT_NE(world.FindObjectOfType<FinishLine>(), nullptr);
}

// Three racers are the smallest field that RosterTooSmall accepts. The two runs add up to
// startDelay + duration + 1 seconds, so the flight is sampled once at 3 s and again a second after
// it should have ended.
TEST_F(RaceSceneTest, CameraIntroFliesIntoTheStartTriggerAndDeclaresReady) {
  // Stand-ins for racers, so the roster check lets the scene run without a room.
  for (int i = 0; i < 3; ++i) world.CreateObject("Racer")->tag = "Player";
  GameObject* cam = world.FindWithTag("MainCamera");
  ASSERT_NE(cam, nullptr);
  // The flight ends by touching a trigger, so the camera carries a collider and a body to take
  // part in physics contacts.
  EXPECT_NE(cam->GetComponent<Collider>(), nullptr);
  EXPECT_NE(cam->GetComponent<Rigidbody>(), nullptr);
  auto* intro = cam->GetComponent<CameraIntro>();
  ASSERT_NE(intro, nullptr);
  world.RunFor(3, 0.02f);
  EXPECT_FALSE(gm->ready) << "still flying";
  world.RunFor(intro->duration + intro->startDelay - 2, 0.02f);
  EXPECT_TRUE(gm->ready);
  EXPECT_FALSE(intro->running);
  // Ready only means that the local intro is over. The HUD then shows the waiting text, since the
  // countdown has not begun.
  EXPECT_EQ(ui->countDown->text, "Waiting for Players...");
  // A pending load would mean the scene was being left, for example because the roster check had
  // failed.
  EXPECT_FALSE(world.sceneLoadPending());
}

// The game's own racer (a solid and a trigger collider) dropped into a fall-out zone comes back
// once and is reported once.
TEST(RaceCourse, ARealRacerFallingIsPutBackAndReportedOnce) {
  RegisterGameTypes();
  RegisterCharacterTypes();
  // The skin types bring the "Racer" template that Instantiate looks up below.
  RegisterSkinTypes();
  Analytics::SetFileEnabled(false);
  // Recent events are cleared first so that the count at the end covers this fall alone.
  Analytics::ClearRecent();
  World world;
  world.GetOrAddSystem<PhysicsWorld>();
  GameObject* zone = world.CreateObject("FallZone");
  // Centred at -15 and 4 high, the zone spans heights -17 to -13, well below the racer's start at
  // 0.
  zone->transform().SetPosition({0, -15, 0});
  auto* box = zone->AddComponent<BoxCollider>();
  box->size = {50, 4, 50};
  box->isTrigger = true;
  zone->AddComponent<Respawner>();
  GameObject* racer = world.Instantiate("Racer", {0, 0, 0});
  ASSERT_NE(racer, nullptr);
  // The zone reaches 25 to each side, so a respawn at z = 30 lands outside it and cannot set it
  // off again.
  racer->GetComponent<PlayerMovement>()->respawnPosition = {2, 1, 30};
  world.StepFrames(3, 0.02f);
  // The racer is moved straight into the middle of the zone rather than left to fall 13 units,
  // which three frames would not cover.
  racer->transform().SetPosition({0, -15, 0});
  world.StepFrames(3, 0.02f);
  // Only z is compared, because there is no floor here and the racer starts to drop again after
  // the respawn.
  EXPECT_NEAR(racer->transform().position().z, 30, 0.01f);
  // Both of the racer's colliders can enter the zone, yet a single event must come out.
  EXPECT_EQ(Analytics::Recent().size(), 1u);
}

}  // namespace
}  // namespace rr
