// A skinned part follows its bones: each vertex moves with its own bone, into the part's own
// space, keeping its texture coordinates; a hidden part is not posed at all.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace rr {
namespace {

void ExpectNearVector(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

struct SkinnedFigure {
  World world;
  GameObject* root = world.CreateObject("character");
  GameObject* arm = world.CreateObject("arm", &root->transform());
  GameObject* hand = world.CreateObject("hand", &arm->transform());
  GameObject* part = world.CreateObject("part", &root->transform());
  SkinnedMeshRenderer* skinned = nullptr;
  std::shared_ptr<SkinnedMesh> source;

  SkinnedFigure() {
    root->transform().SetPosition({10, 0, 0});  // the character's own place must not matter
    arm->transform().SetLocalPosition({0, 1, 0});
    hand->transform().SetLocalPosition({0, -0.5f, 0});
    part->transform().SetLocalPosition({0, 0, 2});  // the part sits off the root: poses come out in its space
    auto mesh = std::make_shared<SkinnedMesh>();
    // Six vertices on the arm (four posed together, two on their own) and one on the hand. The
    // first normal has no positive component: a posing step that leaves -0 beside it shows here.
    const Vector3 away = Vec::Normalized(Vector3(-1, -1, -1));
    mesh->vertices = {{{0.1f, 0, 0}, away, {0.25f, 0.5f}},          {{0, -0.2f, 0}, {0, 0, -1}, {0.75f, 0.125f}},
                      {{0.05f, -0.1f, 0.02f}, {1, 0, 0}, {0.1f, 0.2f}}, {{-0.05f, -0.3f, 0}, {0, 1, 0}, {0.3f, 0.4f}},
                      {{0, -0.25f, -0.05f}, away, {0.6f, 0.7f}},     {{0.02f, 0.01f, 0.03f}, {0, 0, 1}, {0.8f, 0.9f}},
                      {{0, -0.1f, 0.05f}, {-1, 0, 0}, {0.5f, 0.875f}}};
    mesh->indices = {0, 1, 2};
    mesh->ranges = {{0, 0, 6}, {1, 6, 1}};
    source = mesh;
    skinned = part->AddComponent<SkinnedMeshRenderer>();
    skinned->sharedMesh = mesh;
    skinned->bones = std::make_shared<SkinBones>(root->transform(),
                                                 std::vector<Transform*>{&arm->transform(), &hand->transform()});
  }
  const std::vector<MeshVertex>& Posed() { return skinned->meshRenderer()->mesh->vertices; }
};

TEST(SkinnedMeshRenderer, VerticesFollowTheirBonesIntoThePartsSpace) {
  SkinnedFigure f;
  // The arm swings forward a quarter turn about x: down (-y) becomes forward (+z).
  f.arm->transform().SetLocalRotation(Quat::Euler(-90, 0, 0));
  SkinnedMeshRenderer::SkinAll(f.world);
  ASSERT_NE(f.skinned->meshRenderer()->mesh, nullptr);
  const auto& v = f.Posed();
  ASSERT_EQ(v.size(), 7u);
  const Vector3 part(0, 0, 2), shoulder(0, 1, 0), wrist(0, -0.5f, 0);
  const Quaternion swing = Quat::Euler(-90, 0, 0);
  for (size_t i = 0; i < v.size(); ++i) {
    SCOPED_TRACE(i);
    const MeshVertex& src = f.source->vertices[i];
    const Vector3 local = i < 6 ? src.position : wrist + src.position;
    ExpectNearVector(v[i].position, shoulder + swing * local - part);
    ExpectNearVector(v[i].normal, swing * src.normal);
    EXPECT_EQ(v[i].uv, src.uv) << "texture coordinates come through bit for bit";
  }

  // A new pose on the next drawn frame.
  const unsigned before = f.skinned->meshRenderer()->mesh->version();
  f.arm->transform().SetLocalRotation(Quat::identity);
  SkinnedMeshRenderer::SkinAll(f.world);
  ExpectNearVector(f.Posed()[1].position, Vector3(0, 0.8f, 0) - Vector3(0, 0, 2));
  EXPECT_NE(f.skinned->meshRenderer()->mesh->version(), before);
}

TEST(SkinnedMeshRenderer, HiddenPartsAreNotPosed) {
  SkinnedFigure f;
  f.part->SetActive(false);
  SkinnedMeshRenderer::SkinAll(f.world);
  EXPECT_EQ(f.skinned->meshRenderer()->mesh, nullptr);
  f.part->SetActive(true);
  SkinnedMeshRenderer::SkinAll(f.world);
  EXPECT_NE(f.skinned->meshRenderer()->mesh, nullptr);
}

}  // namespace
}  // namespace rr
