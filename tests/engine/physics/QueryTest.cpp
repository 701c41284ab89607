// Sphere overlap (the ground probe) and ray queries.
#include "PhysicsFixture.h"

namespace rr {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    ground = Make("ground", {0, -0.5f, 0});
    ground->layer = Layers::NameToLayer("Ground");
    Box(ground, {10, 1, 10});
    GameObject* zone = Make("zone", {0, 0, 0});
    zone->layer = ground->layer;
    Box(zone, {2, 2, 2}, true);
    GameObject* other = Make("other", {0.5f, 0.3f, 0});
    other->layer = Layers::NameToLayer("Player");
    Box(other, {0.5f, 0.5f, 0.5f});
  }
  GameObject* ground = nullptr;
};

TEST_F(QueryTest, OverlapSphereIgnoresTriggersAndRespectsTheMask) {
  const unsigned groundMask = Layers::GetMask({"Ground"}), playerMask = Layers::GetMask({"Player"});
  // Queries see colliders made this frame, before any step.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.4f, groundMask)), "ground");
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.4f, playerMask)), "other");
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.4f)), "ground other");
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.4f, groundMask));
  // Inside the trigger but clear of both solids.
  EXPECT_FALSE(Physics::CheckSphere({-0.5f, 0.6f, 0}, 0.4f));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.4f, Layers::GetMask({"Water"})));
}

TEST_F(QueryTest, OverlapSphereTellsApartTheCollidersOfOneBody) {
  // A body with two children on different layers: the probe must name the child it touches.
  GameObject* body = Make("body", {0, 5, 0});
  Body(body, false);
  GameObject* feet = Make("feet", {0, 4, 0}, &body->transform());
  feet->layer = Layers::NameToLayer("Player");
  Box(feet, {1, 1, 1});
  GameObject* head = Make("head", {0, 6, 0}, &body->transform());
  Box(head, {1, 1, 1});
  Steps(2);
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 6, 0}, 0.2f)), "head");
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 4, 0}, 0.2f)), "feet");
  EXPECT_TRUE(Physics::OverlapSphere({0, 6, 0}, 0.2f, Layers::GetMask({"Player"})).empty());

  body->GetComponent<Rigidbody>()->detectCollisions = false;
  Steps(1);
  EXPECT_TRUE(Physics::OverlapSphere({0, 6, 0}, 0.2f).empty());
}

TEST_F(QueryTest, RaycastFindsTheNearestSolidOnTheMask) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.5f, 5, 0}, {0, -1, 0}, 10, Physics::kAllLayers, &hit));
  EXPECT_EQ(hit.collider->gameObject().name, "other");  // the trigger above it is passed through
  EXPECT_NEAR(hit.distance, 5 - 0.55f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);

  ASSERT_TRUE(Physics::Raycast({0.5f, 5, 0}, {0, -1, 0}, 10, Layers::GetMask({"Ground"}), &hit));
  EXPECT_EQ(hit.collider->gameObject().name, "ground");
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);

  ASSERT_TRUE(Physics::Raycast({0.5f, 5, 0}, {0, -1, 0}, 10, Physics::kAllLayers, &hit, true));
  EXPECT_EQ(hit.collider->gameObject().name, "zone");
  EXPECT_FALSE(Physics::Raycast({0.5f, 5, 0}, {0, -1, 0}, 4, Physics::kAllLayers, &hit));
}

}  // namespace
}  // namespace rr
