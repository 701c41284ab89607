// Physics components built from scene data, and a collider that comes back after a break.
#include "PhysicsFixture.h"

#include "engine/core/SceneLoader.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"

namespace rr {
namespace {

// Both tests step the shared physics fixture and then read positions, overlaps or its event log.
// The first builds a mesh floor and a racer from parsed JSON, registering the physics component
// types before the loader runs. The second switches a collider off and on while it sits inside a
// trigger.
TEST_F(PhysicsTest, SceneDataBuildsARacerThatLandsOnAMeshFloor) {
  RegisterPhysicsTypes();
  auto doc = nlohmann::json::parse(R"({"objects": [
    {"name": "floor", "layer": "Ground", "components": [
      {"type": "MeshCollider", "fields": {
        "vertices": [[-5, 0, -5], [5, 0, -5], [5, 0, 5], [-5, 0, 5]], "indices": [0, 2, 1, 0, 3, 2]}}]},
    {"name": "racer", "layer": "Player", "position": [0, 3, 0], "components": [
      {"type": "Rigidbody", "fields": {"mass": 2, "drag": 1, "freezeRotation": true}},
      {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}},
      {"type": "SphereCollider", "fields": {"radius": 0.6, "isTrigger": true, "center": [0, 0.9, 0]}}]}
  ]})");
  SceneLoader::LoadDocument(world, doc);
  GameObject* racer = world.Find("racer");
  ASSERT_NE(racer, nullptr);
  auto* rb = racer->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass, 2);
  EXPECT_TRUE(rb->freezeRotation);
  EXPECT_TRUE(racer->GetComponents<SphereCollider>().at(0)->isTrigger);
  // The capsule's centre is 0.9 above the racer's origin and half its height is also 0.9, so at
  // rest the origin is level with the floor. The steps leave time for the fall from y 3, which
  // drag slows.
  Steps(150);
  EXPECT_NEAR(racer->transform().position().y, 0, 0.05f);  // the capsule's feet at the origin
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.2f, Layers::GetMask({"Ground"}))), "floor");
}

TEST_F(PhysicsTest, ColliderEnabledAgainGetsAFreshEnter) {
  Box(Make("zone", {0, 0, 0}), {4, 4, 4}, true);
  Rigidbody* ball = Body(Make("ball", {0, 0, 0}), false);
  SphereCollider* col = Sphere(&ball->gameObject(), 0.5f);
  Steps(2);
  col->SetEnabled(false);
  Steps(2);
  // Drops the first enter and whatever the switch-off logged, so the comparison covers only the
  // return.
  log.clear();
  col->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(log, (std::vector<std::string>{"zone enter ball", "ball enter zone", "zone stay ball", "ball stay zone"}));
}

}  // namespace
}  // namespace rr
