// A racer built from scene data, and the motor operations that pick-ups, remote calls and
// button bindings reach by name.
#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterTypes.h"
#include "game/character/PlayerCombat.h"
#include "game/character/PlayerMovement.h"

namespace rr {
namespace {

TEST(CharacterSceneDataTest, RacerFromSceneDataTakesItsFieldsAndAnswersByName) {
  // The loader is given components by type name, so both registrations must come before
  // LoadDocument.
  RegisterPhysicsTypes();
  RegisterCharacterTypes();
  World world;
  // A ref starts from the object's id ("racer/Feet"), while world.Find below uses object names
  // ("Racer/Feet"). The refs also point at children that appear later in the document than the
  // fields naming them.
  auto objs = SceneLoader::LoadDocument(world, Json::parse(R"({"objects": [
    {"id": "racer", "name": "Racer", "components": [
      {"type": "Rigidbody"}, {"type": "CapsuleCollider"}, {"type": "PlayerCombat"},
      {"type": "PlayerMovement", "fields": {"Ground": 8, "PlayerMask": 64, "GroundDistance": 0.3,
        "DashDistance": 12, "_groundChecker": {"ref": "racer/Feet"}, "marker": {"ref": "racer/Marker"},
        "respawnPosition": [1, 2, 3]}}],
     "children": [{"id": "feet", "name": "Feet"}, {"name": "Marker", "active": false}]}
  ]})"));
  auto* m = objs.at(0)->GetComponent<PlayerMovement>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Ground, 8u);
  EXPECT_EQ(m->PlayerMask, 64u);
  EXPECT_FLOAT_EQ(m->GroundDistance, 0.3f);
  EXPECT_FLOAT_EQ(m->DashDistance, 12);
  EXPECT_EQ(m->_groundChecker, &world.Find("Racer/Feet")->transform());
  EXPECT_EQ(m->respawnPosition, Vector3(1, 2, 3));
  // One tick has to pass before _body and the marker are checked. The marker is inactive in the
  // data, so finding it active shows that the racer itself turned it on.
  world.Tick(0.02f);
  EXPECT_EQ(m->_body, objs.at(0)->GetComponent<Rigidbody>());
  EXPECT_TRUE(m->marker->activeSelf()) << "an offline racer without a network identity is the local one";
  EXPECT_FALSE(m->isEnemy);

  // Each call is checked twice: CallMethod must return true, and the field behind the method must
  // have changed. Here a rating of 15 must give a base speed of 12.
  EXPECT_TRUE(m->CallMethod("SetSpeed", {Arg(15)}));
  EXPECT_FLOAT_EQ(m->originalSpeed, 12);
  EXPECT_TRUE(m->CallMethod("BoostSpeed", {Arg(5), Arg(3.f)}));
  EXPECT_TRUE(m->boostActive);
  EXPECT_TRUE(m->CallMethod("AddHorizontal", {Arg(1.5f)}));
  EXPECT_FLOAT_EQ(m->horizontalAdd, 1.5f);
  EXPECT_TRUE(m->CallMethod("PointerDown", {Arg(true)}));
  EXPECT_TRUE(m->pointerDown);
  // Called on PlayerMovement, but the effect is looked for on the PlayerCombat of the same object.
  EXPECT_TRUE(m->CallMethod("EnablePunch"));
  EXPECT_TRUE(objs.at(0)->GetComponent<PlayerCombat>()->canPunch);
  EXPECT_TRUE(m->CallMethod("FinishRace", {Arg(true)}));
  EXPECT_TRUE(m->isFinished);
}

}  // namespace
}  // namespace rr
