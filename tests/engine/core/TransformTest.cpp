// Transform hierarchy maths and the rotation conventions the game's data relies on.
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace rr {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, PositiveYawTurnsForwardTowardsPlusX) {
  // Forward is +Z and right is +X, so a yaw of 90 degrees takes +Z to +X and +X to -Z.
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::right, Vec3::back);
  // A positive pitch looks down, as scene cameras expect.
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::forward, Vec3::down);
}

TEST(Transform, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 180, 5}, {300, 15, 350}};
  for (auto& e : cases) {
    Quaternion q = Quat::Euler(e);
    Quaternion back = Quat::Euler(Quat::EulerAngles(q));
    // The rotations are compared and not the angles, since different angles can mean the same
    // rotation: 300 degrees, for one, may come back as -60.
    EXPECT_LT(Quat::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Transform, LookRotationFacesTheDirection) {
  // Rotating forward keeps its length of 1, so the direction must have unit length for the two to
  // match.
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
  // Scale comes first, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), the yaw turns it
  // into (2, 0, 0), and the parent's place makes it (12, 0, 0).
  ExpectNear(c->transform().position(), {12, 0, 0});
  ExpectNear(c->transform().forward(), Vec3::right);
  // A world position set on the child has to be converted through the parent's turn and scale into
  // local values, and reading it back must undo exactly that.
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
  // With true the world position stays at x = 1, so the local x must become -4 under a parent at
  // 5.
  a->transform().SetParent(&p->transform(), true);
  ExpectNear(a->transform().position(), {1, 0, 0});
  GameObject* b = world.CreateObject("b");
  b->transform().SetPosition({1, 0, 0});
  // With false the local values stay, so the same x = 1 now counts from the parent and gives 5 + 1
  // = 6 in the world.
  b->transform().SetParent(&p->transform(), false);
  ExpectNear(b->transform().position(), {6, 0, 0});
  // A cycle is refused.
  p->transform().SetParent(&a->transform());
  // a is already a child of p, so the refused call must leave p without a parent, as it was
  // before.
  EXPECT_EQ(p->transform().parent(), nullptr);
}

TEST(Transform, FindByPathAndHierarchyVersionTracksAncestors) {
  World world;
  GameObject* root = world.CreateObject("Root");
  GameObject* arm = world.CreateObject("Arm", &root->transform());
  GameObject* hand = world.CreateObject("Hand", &arm->transform());
  // The path starts below the object it is called on and has to name every level. "Hand" alone
  // finds nothing, because it is not a direct child of Root.
  EXPECT_EQ(root->transform().Find("Arm/Hand"), &hand->transform());
  EXPECT_EQ(root->transform().Find("Hand"), nullptr);
  // Moving an object two levels up must change this number, so anything computed from the world
  // pose can be checked for being out of date. Only the difference matters, not the size of the
  // change.
  auto v = hand->transform().hierarchyVersion();
  root->transform().SetPosition({0, 1, 0});
  EXPECT_NE(hand->transform().hierarchyVersion(), v);
}

TEST(Transform, ComponentsInChildrenComeDepthFirstParentsFirst) {
  struct Mark : Component {};
  World world;
  GameObject* r = world.CreateObject("r");
  GameObject* a = world.CreateObject("a", &r->transform());
  GameObject* a1 = world.CreateObject("a1", &a->transform());
  GameObject* b = world.CreateObject("b", &r->transform());
  // The whole branch below a comes before its sibling b.
  std::vector<GameObject*> order = {r, a, a1, b};
  for (auto* g : {b, a1, r, a}) g->AddComponent<Mark>();  // added out of order on purpose
  // b is last in the expected order, so leaving it out keeps the other three at the same index.
  b->SetActive(false);
  auto active = r->GetComponentsInChildren<Mark>();
  ASSERT_EQ(active.size(), 3u);
  for (size_t i = 0; i < active.size(); ++i) EXPECT_EQ(&active[i]->gameObject(), order[i]);
  EXPECT_EQ(r->GetComponentsInChildren<Mark>(true).size(), 4u);
}

}  // namespace
}  // namespace rr
