#pragma once
// The CPU half of a frame: every active mesh renderer of a world with its model matrix, sorted
// so equal material + mesh pairs sit together (opaque), or far to near (transparent), and cut
// into batches that the renderer draws with one instanced call each.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"

namespace rr {

class World;
class Material;
class Mesh;

class RenderQueue {
 public:
  struct Item {
    const Material* material;
    std::shared_ptr<Mesh> mesh;
    bool transparent;
    bool shadows;
    float depth;  // along the camera's forward
    bool visible = true;  // in the main view (a caster outside it still casts)
  };
  struct Batch {
    size_t first, count;
  };

  void Build(const World& world, const Vector3& eye, const Vector3& forward);
  // Drops what lies wholly outside a view (a renderer's bounding sphere against the clip
  // volume of the matrix) from the next Build: from the main pass, and from the shadow casters.
  // Identity (the default) keeps everything.
  void SetViews(const glm::mat4& viewProj, const glm::mat4& lightViewProj);

  const std::vector<Item>& items() const { return items_; }
  // One per item, in the same order (uploaded as the instance buffer).
  const std::vector<glm::mat4>& matrices() const { return matrices_; }
  const std::vector<Batch>& batches() const { return batches_; }
  // The shadow pass needs no material: every caster of one mesh is one draw, whatever it is
  // painted with. Batches index shadowMatrices(), which holds only casters, grouped by mesh.
  const std::vector<Batch>& shadowBatches() const { return shadowBatches_; }
  const std::vector<glm::mat4>& shadowMatrices() const { return shadowMatrices_; }
  const Mesh* shadowMesh(size_t batch) const { return shadowMeshes_[batch].get(); }
  const std::shared_ptr<Mesh>& shadowMeshPtr(size_t batch) const { return shadowMeshes_[batch]; }

 private:
  struct Entry {
    Item item;
    glm::mat4 model;
  };
  std::vector<Entry> entries_;
  glm::mat4 viewProj_{0}, lightViewProj_{0};  // zero: no culling
  std::vector<Item> items_;
  std::vector<glm::mat4> matrices_;
  std::vector<Batch> batches_;
  std::vector<size_t> casters_;
  std::vector<Batch> shadowBatches_;
  std::vector<glm::mat4> shadowMatrices_;
  std::vector<std::shared_ptr<Mesh>> shadowMeshes_;
};

}  // namespace rr
