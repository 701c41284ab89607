#pragma once
// A mesh bent by a skeleton, drawn in one call. Every vertex follows exactly one bone (the look of
// a toy figure made of chunky pieces): the source mesh keeps each vertex in its bone's rest frame,
// grouped by bone, and before each drawn frame the renderer poses them into this object's space
// and hands the result to the MeshRenderer beside it. A worker that never draws (headless runs,
// the server's bots) never pays for skinning.
//
//   auto* r = part->AddComponent<SkinnedMeshRenderer>();   // a MeshRenderer comes with it
//   r->sharedMesh = mesh;  r->bones = characterBones;       // bones shared by all the parts
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

namespace rr {

class MeshRenderer;
class World;

struct SkinnedMesh {
  struct Range {
    int bone;             // index into SkinBones
    unsigned first, count;  // consecutive vertices
  };
  std::string name;
  std::vector<MeshVertex> vertices;  // each in the rest frame of its range's bone
  std::vector<unsigned> indices;     // triangles, clockwise seen from outside
  std::vector<Range> ranges;
};

// The bones of one character, posed once per drawn frame however many parts use them.
class SkinBones {
 public:
  // `root`: the space the poses are given in (the character); `bones`: parents before children.
  SkinBones(Transform& root, const std::vector<Transform*>& bones);

  int size() const { return static_cast<int>(bones_.size()); }
  int IndexOf(const std::string& boneName) const;  // -1 if absent
  Transform* bone(int i) const;
  Transform* root() const;

  // Bone-to-root matrices of the current pose, worked out again only when `stamp` changes.
  const std::vector<glm::mat4>& Pose(unsigned long long stamp);

 private:
  struct Bone {
    Ref<GameObject> object;
    int parent;  // index of the parent bone, or -1 when the parent is not one of ours
  };
  Ref<GameObject> root_;
  std::vector<Bone> bones_;
  std::vector<glm::mat4> pose_;
  unsigned long long stamp_ = 0;
};

class SkinnedMeshRenderer : public Component {
 public:
  std::shared_ptr<const SkinnedMesh> sharedMesh;
  std::shared_ptr<SkinBones> bones;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~SkinnedMeshRenderer() override;

  // The MeshRenderer on the same object that draws the posed mesh (added on Awake if missing).
  MeshRenderer* meshRenderer();
  // Poses the vertices for the bones' current pose (once per stamp).
  void Skin(unsigned long long stamp);
  // Poses every active skinned renderer of `world`: the renderer calls it before it gathers a frame.
  static void SkinAll(const World& world);
  static const std::vector<SkinnedMeshRenderer*>& Active();

 private:
  Ref<MeshRenderer> renderer_;
  std::shared_ptr<Mesh> posed_;
  const SkinnedMesh* posedFrom_ = nullptr;
  std::vector<float> lanes_;  // the source split by component, for posing four vertices at once
  unsigned long long stamp_ = 0;
  int activeIndex_ = -1;
};

}  // namespace rr
