#pragma once
// Draws every live particle of a world: particles are grouped by their emitter's look (sprite or
// mesh, blending), the groups go to the GPU in one buffer, and each group is one instanced draw,
// however many systems and emitters feed it. Needs a current GL context.
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

namespace rr {

class World;
class Renderer;
class Texture;

class ParticlePass {
 public:
  ParticlePass();
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  // The CPU half: collects the world's particles into groups, then copies them to the GPU.
  void Gather(const World& world);
  void Upload();
  // Returns the draw calls made.
  int Draw(Renderer& renderer, const glm::mat4& viewProj, const Vector3& cameraRight, const Vector3& cameraUp);

  int particles() const { return particles_; }
  size_t groups() const { return groups_.size(); }

 private:
  struct Group {
    std::string sprite, mesh;
    bool additive;
    std::shared_ptr<Texture> texture;
    std::vector<ParticleInstance> instances;
    size_t first = 0;  // in the uploaded buffer
  };
  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int count = 0;
  };
  Group& GroupFor(const ParticleEmitterSettings& e);
  MeshBuffers* MeshFor(const std::string& name);
  void BindInstances(size_t first);

  std::vector<Group> groups_;
  std::vector<ParticleInstance> packed_;
  std::vector<std::pair<std::string, MeshBuffers>> meshes_;
  unsigned billboard_ = 0, meshProgram_ = 0, billboardVao_ = 0, instanceVbo_ = 0;
  size_t capacity_ = 0;
  int particles_ = 0;
  int bbViewProj_ = -1, bbRight_ = -1, bbUp_ = -1, bbTex_ = -1, meshViewProj_ = -1;
};

}  // namespace rr
