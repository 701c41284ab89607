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
  // A body with two boxes a metre above and below it: "feet" on the player's layer, "head" on the
  // default one.
  GameObject* BodyWithFeetAndHead(const Vector3& at) {
    GameObject* body = Make("body", at);
    Body(body, false);
    GameObject* feet = Make("feet", at - Vector3(0, 1, 0), &body->transform());
    feet->layer = Layers::NameToLayer("Player");
    Box(feet, {1, 1, 1});
    GameObject* head = Make("head", at + Vector3(0, 1, 0), &body->transform());
    Box(head, {1, 1, 1});
    return body;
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
  GameObject* body = BodyWithFeetAndHead({0, 5, 0});
  Steps(2);
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 6, 0}, 0.2f)), "head");
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 4, 0}, 0.2f)), "feet");
  EXPECT_TRUE(Physics::OverlapSphere({0, 6, 0}, 0.2f, Layers::GetMask({"Player"})).empty());

  body->GetComponent<Rigidbody>()->detectCollisions = false;
  Steps(1);
  EXPECT_TRUE(Physics::OverlapSphere({0, 6, 0}, 0.2f).empty());
}

TEST_F(QueryTest, OverlapSphereMeetsSimpleShapesWhereTheyAre) {
  // A racer lying on its side with its capsule shifted along its own up, a ball and a turned
  // crate: the probe must follow turns and offsets, and be exact near the surface.
  GameObject* racer = Make("racer", {0, 5, 0});
  racer->transform().SetRotation(Quat::Euler(0, 0, 90));  // its up now points along -x
  auto* capsule = racer->AddComponent<CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 2;
  capsule->center = {0, 0.5f, 0};  // the capsule's core runs from x -1 to x 0
  Body(racer, false);
  GameObject* ball = Make("ball", {0, 5, 6});
  Sphere(ball, 0.5f);
  Body(ball, false);
  GameObject* crate = Make("crate", {10, 0, 0});
  crate->transform().SetRotation(Quat::Euler(0, 45, 0));
  Box(crate, {2, 2, 2});
  Steps(1);

  struct Case {
    Vector3 centre;
    const char* found;
  };
  // Probe radius 0.2: it touches what lies within 0.7 of the capsule's core or the ball's centre,
  // or within 0.2 of the crate.
  const Case cases[] = {
      {{-0.5f, 5, 0}, "racer"},         // deep inside
      {{0.65f, 5, 0}, "racer"},         // past the end the core turned to
      {{-1, 5, 0.68f}, "racer"},        // beside the other end
      {{0, 5.695f, 0}, "racer"},        // just inside the surface
      {{0, 5.705f, 0}, ""},             // just outside it
      {{0.75f, 5, 0}, ""},              // beyond the end
      {{-0.5f, 6.2f, 0}, ""},           // above, where an upright capsule would be
      {{0, 5, 5.35f}, "ball"},
      {{0, 5, 5.25f}, ""},
      {{10, 0, 0}, "crate"},
      {{10, 0, 1.5f}, "crate"},         // off a corner the turn brought round
      {{10, 0, 1.7f}, ""},
      {{10, 1.195f, 0}, "crate"},       // just inside the top face's reach
      {{10, 1.205f, 0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.centre.x << " " << c.centre.y << " " << c.centre.z);
    EXPECT_EQ(Names(Physics::OverlapSphere(c.centre, 0.2f)), c.found);
    EXPECT_EQ(Physics::CheckSphere(c.centre, 0.2f), *c.found != 0);
  }
  EXPECT_TRUE(Physics::OverlapSphere({-0.5f, 5, 0}, 0.2f, Layers::GetMask({"Ground"})).empty());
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

// Rays meet boxes where they are, turned or offset inside a body, whichever of two is met first
// in the tree, and not past the ray's end: the distance, point and normal of the face entered.
TEST_F(QueryTest, RaycastMeetsBoxesExactlyWhereTheyAre) {
  GameObject* crate = Make("crate", {20, 0, 0});
  crate->transform().SetRotation(Quat::Euler(0, 30, 0));
  Box(crate, {2, 2, 2});
  Box(Make("under", {20, -3, 0}), {2, 2, 2});
  GameObject* body = Make("body", {30, 5, 0});
  Body(body, false);
  Box(Make("child", {30, 3, 0.5f}, &body->transform()), {1, 1, 1});  // the body's one solid, off its origin
  Steps(1);
  const Vector3 side = crate->transform().rotation() * Vector3(1, 0, 0);  // the crate's turned +x face
  struct Case {
    const char* what;
    Vector3 from, dir;
    float reach;
    const char* found;  // "" for no hit
    float distance;
    Vector3 normal;
  };
  const Case cases[] = {
      {"straight down on the top", {20, 5, 0}, {0, -1, 0}, 10, "crate", 4, {0, 1, 0}},
      {"slanting onto the top", {18, 5, 0.2f}, {1, -2, 0}, 10, "crate", std::sqrt(20.f), {0, 1, 0}},
      {"square onto the turned side", Vector3(20, 0.3f, 0) + side * 5.f, -side, 10, "crate", 4, side},
      {"up from below: the nearer box", {20, -10, 0.1f}, {0, 1, 0}, 20, "under", 6, {0, -1, 0}},
      {"short of the top", {20, 5, 0}, {0, -1, 0}, 3.9f, "", 0, {0, 0, 0}},
      {"just reaching the top", {20, 5, 0}, {0, -1, 0}, 4.05f, "crate", 4, {0, 1, 0}},
      {"past the crate", {23, 5, 0}, {0, -1, 0}, 10, "", 0, {0, 0, 0}},
      {"onto the body's child", {30, 10, 0.5f}, {0, -1, 0}, 10, "child", 6.5f, {0, 1, 0}},
      {"into the child's side", {25, 3.2f, 0.6f}, {1, 0, 0}, 10, "child", 4.5f, {-1, 0, 0}},
      {"beside the child", {30, 10, 1.2f}, {0, -1, 0}, 10, "", 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool any = Physics::Raycast(c.from, c.dir, c.reach, Physics::kAllLayers, &hit);
    ASSERT_EQ(any, *c.found != 0);
    if (!any) continue;
    EXPECT_EQ(hit.collider->gameObject().name, c.found);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    const Vector3 expected = c.from + glm::normalize(c.dir) * c.distance;
    EXPECT_NEAR(glm::length(hit.point - expected), 0, 1e-3f);
    EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1, 1e-3f);
  }
}

// A ray passes what its mask leaves out, whether a trigger, a lone collider or one child of a body
// whose other child is on the mask: it reports the nearest collider the mask keeps.
TEST_F(QueryTest, RaycastPassesWhatTheMaskLeavesOutDownToTheNearestItKeeps) {
  BodyWithFeetAndHead({3, 5, 0});
  Steps(2);
  struct Case {
    Vector3 from;
    std::vector<std::string> layers;  // empty: every layer
    bool triggers;
    const char* found;  // "" for no hit
  };
  const Case cases[] = {
      {{3, 10, 0}, {}, false, "head"},
      {{3, 10, 0}, {"Player"}, false, "feet"},
      {{3, 10, 0}, {"Ground"}, false, "ground"},
      {{3, 10, 0}, {"Water"}, false, ""},
      {{0.5f, 5, 0}, {"Player"}, true, "other"},  // the trigger above it is on the ground's layer
      {{0.5f, 5, 0}, {"Ground"}, true, "zone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.found);
    RaycastHit hit;
    const unsigned mask = c.layers.empty() ? Physics::kAllLayers : Layers::GetMask(c.layers);
    const bool any = Physics::Raycast(c.from, {0, -1, 0}, 20, mask, &hit, c.triggers);
    EXPECT_EQ(any, *c.found != 0);
    if (any) {
      EXPECT_EQ(hit.collider->gameObject().name, c.found);
    }
  }
}

}  // namespace
}  // namespace rr
