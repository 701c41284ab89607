// Frames are drawn in batches of equal material and mesh; transparent pieces come last, far first.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

#include <glm/gtc/matrix_transform.hpp>

namespace rr {
namespace {

std::shared_ptr<Material> Make(bool transparent) {
  MaterialSettings s;
  s.transparent = transparent;
  return std::make_shared<Material>("", s);
}

TEST(RenderQueue, BatchesEqualPairsAndSortsTransparentFarToNear) {
  World world, other;
  auto red = Make(false), blue = Make(false), glass = Make(true);
  auto box = Mesh::Builtin("Box"), ball = Mesh::Builtin("Sphere");
  auto add = [&](World& w, std::shared_ptr<Material> m, std::shared_ptr<Mesh> mesh, float z) {
    auto* g = w.CreateObject("r");
    g->transform().SetPosition({0, 0, z});
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(m);
    return g;
  };
  // Interleaved on purpose: the queue has to bring equal pairs together.
  for (int i = 0; i < 3; ++i) {
    add(world, red, box, float(i));
    add(world, blue, box, float(i));
    add(world, red, ball, float(i));
  }
  add(world, glass, box, 5);
  add(world, glass, box, 20);
  add(other, red, box, 0);  // another world's renderer is not ours to draw
  add(world, red, box, 0)->SetActive(false);
  world.CreateObject("no mesh")->AddComponent<MeshRenderer>();

  RenderQueue q;
  q.Build(world, {0, 0, -10}, {0, 0, 1});
  ASSERT_EQ(q.items().size(), 11u);
  ASSERT_EQ(q.matrices().size(), 11u);
  // Three opaque batches of three, then the transparent pair (one batch, still in depth order).
  ASSERT_EQ(q.batches().size(), 4u);
  for (int b = 0; b < 3; ++b) EXPECT_EQ(q.batches()[size_t(b)].count, 3u);
  EXPECT_TRUE(q.items()[9].transparent);
  EXPECT_GT(q.items()[9].depth, q.items()[10].depth) << "far glass before near glass";
  EXPECT_FLOAT_EQ(q.matrices()[9][3][2], 20) << "matrices follow the sorted order";
  // Shadows: red and blue boxes are one draw, balls another; glass casts none.
  ASSERT_EQ(q.shadowBatches().size(), 2u);
  EXPECT_EQ(q.shadowMatrices().size(), 9u);
  for (size_t b = 0; b < 2; ++b) {
    const size_t want = q.shadowMesh(b) == box.get() ? 6u : 3u;
    EXPECT_EQ(q.shadowBatches()[b].count, want);
  }
}

TEST(RenderQueue, LeavesOutWhatNoViewSees) {
  World world;
  auto red = Make(false);
  auto add = [&](float z) {
    auto* g = world.CreateObject("r");
    g->transform().SetPosition({0, 0, z});
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Builtin("Box");
    r->SetSharedMaterial(red);
    return r;
  };
  add(10);   // in front of the camera and inside the shadow box
  add(-10);  // behind the camera, but inside the shadow box: casts, not drawn
  add(500);  // beyond the camera's far plane and the shadow box: nothing
  const glm::mat4 view = glm::perspectiveLH_NO(1.f, 1.f, 0.3f, 100.f) * glm::lookAtLH(glm::vec3(0), {0, 0, 1}, {0, 1, 0});
  const glm::mat4 light = glm::orthoLH_NO(-30.f, 30.f, -30.f, 30.f, 0.1f, 100.f) *
                          glm::lookAtLH(glm::vec3(0, 50, 0), glm::vec3(0), {0, 0, 1});
  RenderQueue q;
  q.SetViews(view, light);
  q.Build(world, {0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(q.batches().size(), 1u);
  EXPECT_EQ(q.batches()[0].count, 1u);
  EXPECT_EQ(q.shadowMatrices().size(), 2u);
}

}  // namespace
}  // namespace rr
