// Transform hierarchy maths and the rotation conventions the game's data relies on.
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace rr {
namespace {

// Checks Transform and the Quat helpers on small hierarchies that each test builds in its own
// World. Vectors are compared axis by axis within a tolerance, because rotations leave rounding
// errors. Several tests first read a pose or a version number and only then change something above
// it, so a value kept too long would be caught. The expected positions all follow from scaling,
// then turning, then moving a local point by each parent in turn.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, PositiveYawTurnsForwardTowardsPlusX) {
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::right, Vec3::back);
  // A positive pitch looks down, as scene cameras expect.
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::forward, Vec3::down);
}

// Compares the rotations rather than the angles, since one rotation has many sets of Euler angles:
// 350 degrees may as well come back as -10.
TEST(Transform, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 180, 5}, {300, 15, 350}};
  for (auto& e : cases) {
    Quaternion q = Quat::Euler(e);
    Quaternion back = Quat::Euler(Quat::EulerAngles(q));
    EXPECT_LT(Quat::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Transform, LookRotationFacesTheDirection) {
  // Rotating the unit forward vector gives a unit vector, so the direction must have length 1 to
  // be comparable.
  Vector3 dir = Vec::Normalized(Vector3(1, 0.5f, -2));
  ExpectNear(Quat::LookRotation(dir) * Vec3::forward, dir);
}

TEST(Transform, ChildFollowsParentAndWorldValuesRoundTrip) {
  World world;
  GameObject* p = world.CreateObject("parent");
  GameObject* c = world.CreateObject("child", &p->transform());
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetRotation(Quat::Euler(0, 90, 0));
  p->transform().SetLocalScale({2, 2, 2});
  c->transform().SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved by 10
  // along x.
  ExpectNear(c->transform().position(), {12, 0, 0});
  ExpectNear(c->transform().forward(), Vec3::right);
  // Setting a world position has to undo the parent's move, turn and scale; here the local
  // position becomes (0, 2.5, -5).
  c->transform().SetPosition({0, 5, 0});
  ExpectNear(c->transform().position(), {0, 5, 0});
  ExpectNear(p->transform().InverseTransformPoint(p->transform().TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalValues) {
  World world;
  GameObject* p = world.CreateObject("parent");
  p->transform().SetPosition({5, 0, 0});
  GameObject* a = world.CreateObject("a");
  a->transform().SetPosition({1, 0, 0});
  // With true the world pose stays, so the local position becomes (-4, 0, 0). With false, as for b
  // below, the local (1, 0, 0) stays and the world position becomes 5 + 1.
  a->transform().SetParent(&p->transform(), true);
  ExpectNear(a->transform().position(), {1, 0, 0});
  GameObject* b = world.CreateObject("b");
  b->transform().SetPosition({1, 0, 0});
  b->transform().SetParent(&p->transform(), false);
  ExpectNear(b->transform().position(), {6, 0, 0});
  // A cycle is refused.
  p->transform().SetParent(&a->transform());
  EXPECT_EQ(p->transform().parent(), nullptr);
}

TEST(Transform, FindByPathAndHierarchyVersionTracksAncestors) {
  World world;
  GameObject* root = world.CreateObject("Root");
  GameObject* arm = world.CreateObject("Arm", &root->transform());
  GameObject* hand = world.CreateObject("Hand", &arm->transform());
  // A path is followed from parent to direct child at each slash; a grandchild's bare name finds
  // nothing.
  EXPECT_EQ(root->transform().Find("Arm/Hand"), &hand->transform());
  EXPECT_EQ(root->transform().Find("Hand"), nullptr);
  auto v = hand->transform().hierarchyVersion();
  root->transform().SetPosition({0, 1, 0});
  EXPECT_NE(hand->transform().hierarchyVersion(), v);
}

// A child's world pose, once asked for, is kept: every change above it must still reach it.
TEST(Transform, WorldPoseFollowsEveryChangeAboveAfterItWasRead) {
  // One change applied to a fresh hierarchy, and the world position the leaf must have afterwards.
  struct Case {
    const char* what;
    void (*change)(Transform& root, Transform& mid, Transform& other);
    Vector3 leaf;
  };
  // Each case starts with the leaf at (1, 1, 2): root (1, 0, 0) plus mid (0, 0, 2) plus leaf (0,
  // 1, 0). When the root turns by 90 degrees, the (0, 1, 2) below it becomes (2, 1, 0), which
  // gives (3, 1, 0).
  const Case cases[] = {
      {"root moved", [](Transform& r, Transform&, Transform&) { r.SetPosition({0, 0, 0}); }, {0, 1, 2}},
      {"root turned", [](Transform& r, Transform&, Transform&) { r.SetRotation(Quat::Euler(0, 90, 0)); }, {3, 1, 0}},
      {"root scaled", [](Transform& r, Transform&, Transform&) { r.SetLocalScale({2, 2, 2}); }, {1, 2, 4}},
      {"mid given a new parent, local values kept",
       [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); }, {12, 1, 0}},
      {"mid taken out, then the old root moved",
       [](Transform& r, Transform& m, Transform&) {
         // Mid keeps its world pose when it leaves, so the old root's later move must not reach
         // the leaf.
         m.SetParent(nullptr, true);
         r.SetPosition({50, 0, 0});
       },
       {1, 1, 2}},
      {"root moved twice, mid once in between",
       [](Transform& r, Transform& m, Transform&) {
         // Nobody reads the leaf between these moves, so all of them must count at the next read.
         r.SetPosition({4, 0, 0});
         m.SetLocalPosition({0, 0, 3});
         r.SetPosition({-1, 0, 0});
       },
       {-1, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    Transform& root = world.CreateObject("root")->transform();
    Transform& mid = world.CreateObject("mid", &root)->transform();
    Transform& leaf = world.CreateObject("leaf", &mid)->transform();
    Transform& other = world.CreateObject("other")->transform();
    root.SetPosition({1, 0, 0});
    mid.SetLocalPosition({0, 0, 2});
    leaf.SetLocalPosition({0, 1, 0});
    other.SetPositionAndRotation({10, 0, 0}, Quat::Euler(0, 90, 0));
    // This read matters: without it there would be no kept pose that the change could leave out of
    // date.
    ExpectNear(leaf.position(), {1, 1, 2});
    const auto version = leaf.hierarchyVersion();
    c.change(root, mid, other);
    ExpectNear(leaf.position(), c.leaf);
    // The leaf's origin taken through TransformPoint must agree with position().
    ExpectNear(leaf.TransformPoint({0, 0, 0}), c.leaf);
    EXPECT_NE(leaf.hierarchyVersion(), version);
  }
}

TEST(Transform, HierarchyVersionSeesEveryMoveAboveAndNoOther) {
  World world;
  Transform& root = world.CreateObject("root")->transform();
  Transform& arm = world.CreateObject("arm", &root)->transform();
  Transform& hand = world.CreateObject("hand", &arm)->transform();
  Transform& other = world.CreateObject("other")->transform();
  auto v = hand.hierarchyVersion();
  EXPECT_EQ(hand.hierarchyVersion(), v);
  other.SetPosition({1, 0, 0});
  arm.SetParent(&root);  // already its parent: nothing happens
  EXPECT_EQ(hand.hierarchyVersion(), v);
  // Moves one after another with nobody asking in between, then one after asking.
  for (int round = 0; round < 3; ++round) {
    // Round 0 sets a zero position and a zero turn, and even that must count as a move.
    root.SetPosition({0, static_cast<float>(round), 0});
    arm.SetLocalRotation(Quat::Euler(0, 10.f * round, 0));
    EXPECT_NE(hand.hierarchyVersion(), v) << round;
    v = hand.hierarchyVersion();
  }
  // The ancestry version follows who the ancestors are, not where they are: moving the root leaves
  // it alone, giving arm another parent changes it.
  const auto ancestry = hand.ancestryVersion();
  root.SetPosition({0, 9, 0});
  EXPECT_EQ(hand.ancestryVersion(), ancestry);
  arm.SetParent(&other);
  EXPECT_NE(hand.ancestryVersion(), ancestry);
}

TEST(Transform, ComponentsInChildrenComeDepthFirstParentsFirst) {
  struct Mark : Component {};
  World world;
  GameObject* r = world.CreateObject("r");
  GameObject* a = world.CreateObject("a", &r->transform());
  GameObject* a1 = world.CreateObject("a1", &a->transform());
  GameObject* b = world.CreateObject("b", &r->transform());
  std::vector<GameObject*> order = {r, a, a1, b};
  // The result must follow the hierarchy, not the order in which components were added.
  for (auto* g : {b, a1, r, a}) g->AddComponent<Mark>();  // added out of order on purpose
  // b is last in the expected order, so leaving it out keeps the first three entries comparable by
  // index.
  b->SetActive(false);
  auto active = r->GetComponentsInChildren<Mark>();
  ASSERT_EQ(active.size(), 3u);
  for (size_t i = 0; i < active.size(); ++i) EXPECT_EQ(&active[i]->gameObject(), order[i]);
  EXPECT_EQ(r->GetComponentsInChildren<Mark>(true).size(), 4u);
}

}  // namespace
}  // namespace rr
