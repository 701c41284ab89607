// The four course triggers: who they react to and what they change.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/race/FinishLine.h"
#include "game/race/RespawnPoint.h"
#include "game/race/Respawner.h"
#include "game/race/StartRaceCollider.h"
#include "tests/game/race/RaceFixture.h"

namespace rr::test {
namespace {

// Builds racers and trigger volumes, starts the scene, and checks how a crossing changes the race
// state, the racer or the analytics log. Most cases call OnTriggerEnter by hand with a chosen
// collider, so the outcome depends on which collider is passed rather than on where anything
// stands. The last case adds a PhysicsWorld and lets real overlaps deliver the calls. Racers and
// volumes are created before StartScene, and the finish cases also call StartRaceTime before
// anyone crosses.
class CourseTriggersTest : public RaceFixture {
 protected:
  // The component goes on after the box is sized and marked as a trigger, so T joins an object
  // that already has its volume. The returned pointer lets a case call OnTriggerEnter directly,
  // where the size plays no part; it counts only once physics looks for overlaps.
  template <class T>
  T* Volume(const char* name, const Vector3& at, const Vector3& size = {24, 4, 2}) {
    GameObject* g = world.CreateObject(name);
    g->transform().SetPosition(at);
    auto* box = g->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return g->AddComponent<T>();
  }
};

TEST_F(CourseTriggersTest, FinishLineCountsRacersInCrossingOrderAndEndsTheRaceForTheLocalOne) {
  Racer bot = MakeRacer(0, false, true);
  Racer other = MakeRacer(0);
  Racer local = MakeRacer(0, true);
  auto* line = Volume<FinishLine>("FinishLine", {0, 1, 300});
  StartScene();
  // Starts the clock directly, skipping the camera trigger and the countdown.
  gm->StartRaceTime();

  // A racer carries two colliders, and only the trigger one may count; otherwise a single crossing
  // would add two to playerFinished.
  line->OnTriggerEnter(*bot.solid);
  EXPECT_EQ(gm->playerFinished, 0) << "a solid collider is not the racer's trigger";
  EXPECT_FALSE(bot.motor->isFinished);

  line->OnTriggerEnter(*bot.trigger);
  EXPECT_EQ(gm->playerFinished, 1);
  EXPECT_TRUE(bot.motor->isFinished);
  EXPECT_FALSE(gm->finished) << "a bot does not end the race here";
  line->OnTriggerEnter(*other.trigger);
  EXPECT_FALSE(gm->finished);

  line->OnTriggerEnter(*local.trigger);
  EXPECT_EQ(gm->playerFinished, 3);
  EXPECT_TRUE(local.motor->isFinished);
  EXPECT_TRUE(gm->finished);
  // The place is the crossing count at the moment the local racer arrives: bot 1, other 2, local
  // 3.
  EXPECT_EQ(gm->finishedPlace, 3);
  // The place text and Variables::place follow the finish with a delay of up to two seconds, so
  // the wait runs just past that.
  Seconds(2.1);
  EXPECT_EQ(ui->endRaceText->text, "3rd. Place!");
  EXPECT_EQ(Variables::place, 3);
}

// Each racer counts once, however often it crosses (thrown back over the line, or a second trigger
// collider), and nothing crossing after time up changes the outcome.
TEST_F(CourseTriggersTest, EachRacerCountsOnceAndNothingChangesAfterTimeUp) {
  Racer bot = MakeRacer(0, false, true);
  Racer local = MakeRacer(0, true);
  Racer late = MakeRacer(0);
  auto* line = Volume<FinishLine>("FinishLine", {0, 1, 300});
  StartScene();
  gm->StartRaceTime();
  line->OnTriggerEnter(*bot.trigger);
  line->OnTriggerEnter(*bot.trigger);
  EXPECT_EQ(gm->playerFinished, 1);

  // The race lasts 120 seconds, so 121 takes the clock beyond time up.
  Seconds(121);
  ASSERT_EQ(ui->endRaceText->text, "Time Up!");
  line->OnTriggerEnter(*local.trigger);
  line->OnTriggerEnter(*late.trigger);
  // Longer than the two-second hand-over of a place, so a finish wrongly accepted after time up
  // would have replaced the text and the -1 by now.
  Seconds(3);
  EXPECT_EQ(ui->endRaceText->text, "Time Up!");
  EXPECT_EQ(Variables::place, -1);
  EXPECT_EQ(gm->finishedPlace, 0);
  EXPECT_FALSE(Shown(gm->fireworks));
}

TEST_F(CourseTriggersTest, CheckpointsKeepTheLastOneEnteredAndFallsReturnThereAtHeightZero) {
  Racer local = MakeRacer(0, true);
  Racer bot = MakeRacer(0, false, true);
  auto* early = Volume<RespawnPoint>("Checkpoint1", {2, 1, 100});
  auto* late = Volume<RespawnPoint>("Checkpoint2", {-3, 1, 160});
  auto* fall = Volume<Respawner>("FallZone", {0, -15, 150}, {100, 4, 400});
  StartScene();

  // The later checkpoint comes first on purpose: the respawn position follows the last one
  // entered, not the furthest along the track.
  late->OnTriggerEnter(*local.trigger);
  early->OnTriggerEnter(*local.trigger);  // thrown back over the earlier one
  EXPECT_EQ(local.motor->respawnPosition, Vector3(2, 1, 100));
  early->OnTriggerEnter(*local.solid);
  EXPECT_EQ(local.motor->respawnPosition, Vector3(2, 1, 100));

  local.motor->transform().SetPosition({5, -14, 130});
  fall->OnTriggerEnter(*local.solid);  // the same racer's other collider: it counts once
  EXPECT_EQ(local.motor->transform().position(), Vector3(5, -14, 130));
  EXPECT_TRUE(Analytics::Recent().empty());
  fall->OnTriggerEnter(*local.trigger);
  // x and z come from the checkpoint at (2, 1, 100), but the height is set to 0 instead of its 1.
  EXPECT_EQ(local.motor->transform().position(), Vector3(2, 0, 100));
  ASSERT_EQ(Analytics::Recent().size(), 1u);
  EXPECT_EQ(Analytics::Recent().back().name, "race_event");
  EXPECT_EQ(Analytics::Recent().back().data, nlohmann::ordered_json({{"type", "fall"}}));

  late->OnTriggerEnter(*bot.trigger);
  fall->OnTriggerEnter(*bot.trigger);
  // Respawn positions are kept per racer: the bot returns to z 160 although the local racer's
  // point is at z 100.
  EXPECT_EQ(bot.motor->transform().position(), Vector3(-3, 0, 160));
  EXPECT_EQ(Analytics::Recent().size(), 1u) << "a bot's fall is not reported";
}

TEST_F(CourseTriggersTest, TriggersIgnoreObjectsWithoutTheirTag) {
  Racer local = MakeField();
  GameObject* stray = world.CreateObject("Crate");
  // The stray has a trigger collider and a PlayerMovement, so neither a solid collider nor a
  // lacking component can explain its being ignored; only the tag is left.
  auto* col = stray->AddComponent<SphereCollider>();
  col->isTrigger = true;
  stray->AddComponent<PlayerMovement>();
  auto* start = Volume<StartRaceCollider>("Start", {0, 3, -10});
  auto* line = Volume<FinishLine>("FinishLine", {0, 1, 300});
  auto* point = Volume<RespawnPoint>("Checkpoint", {0, 1, 50});
  auto* fall = Volume<Respawner>("FallZone", {0, -15, 150});
  StartScene();
  start->OnTriggerEnter(*local.trigger);  // a racer is not the camera
  line->OnTriggerEnter(*col);
  point->OnTriggerEnter(*col);
  fall->OnTriggerEnter(*col);
  EXPECT_FALSE(gm->ready);
  EXPECT_EQ(gm->playerFinished, 0);
  EXPECT_TRUE(Analytics::Recent().empty());
}

// Through the physics world: a camera with a small kinematic body flies into the start
// trigger, a racer's body runs through a checkpoint.
TEST_F(CourseTriggersTest, MovingBodiesSetOffTheTriggersTheyEnter) {
  world.GetOrAddSystem<PhysicsWorld>();
  Racer local = MakeField();
  auto* racerBody = local.motor->gameObject().AddComponent<Rigidbody>();
  // Kinematic bodies are not pushed by forces, so the loops below set the pace by moving the
  // transforms.
  racerBody->isKinematic = true;
  GameObject* cam = world.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 3, -40});
  cam->AddComponent<SphereCollider>()->radius = 0.3f;
  auto* camBody = cam->AddComponent<Rigidbody>();
  camBody->isKinematic = true;
  camBody->useGravity = false;
  Volume<StartRaceCollider>("Start", {0, 3, -10}, {30, 10, 6});
  Volume<RespawnPoint>("Checkpoint", {0, 1, 20});
  StartScene();
  // The camera starts at z -40 and the volume's near face is at -10 - 3 = -13, so with a radius of
  // 0.3 it overlaps after 27 steps of one unit, well inside the limit of 40.
  for (int i = 0; i < 40 && !gm->ready; ++i) {
    cam->transform().Translate({0, 0, 1});
    Frames(1);
  }
  EXPECT_TRUE(gm->ready);
  EXPECT_EQ(ui->countDown->text, "Waiting for Players...");
  // The checkpoint is 2 deep, from z 19 to 21, so steps of one unit cannot jump over it between
  // two frames.
  for (int i = 0; i < 30; ++i) {
    local.motor->transform().Translate({0, 0, 1});
    Frames(1);
  }
  EXPECT_EQ(local.motor->respawnPosition, Vector3(0, 1, 20));
}

}  // namespace
}  // namespace rr::test
