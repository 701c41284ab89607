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
  };
  struct Batch {
    size_t first, count;
  };

  void Build(const World& world, const Vector3& eye, const Vector3& forward);

  const std::vector<Item>& items() const { return items_; }
  // One per item, in the same order (uploaded as the instance buffer).
  const std::vector<glm::mat4>& matrices() const { return matrices_; }
  const std::vector<Batch>& batches() const { return batches_; }

 private:
  struct Entry {
    Item item;
    glm::mat4 model;
  };
  std::vector<Entry> entries_;
  std::vector<Item> items_;
  std::vector<glm::mat4> matrices_;
  std::vector<Batch> batches_;
};

}  // namespace rr
