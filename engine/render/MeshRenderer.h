#pragma once
// Draws a mesh with a material at its object's transform. Scene data names a built-in shape and a
// material path: { "type": "MeshRenderer", "fields": { "mesh": "RoundedBox", "material": "Course/Floor" } }
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace rr {

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> sharedMaterial = Material::Fallback();
  bool castShadows = true;

  // By built-in shape name ("Box", "Sphere", ...); an unknown name leaves no mesh (logged).
  void SetMesh(const std::string& builtinName);
  // By material asset path; an unknown path gives the grey stand-in.
  void SetMaterial(const std::string& materialPath);
  void SetSharedMaterial(std::shared_ptr<Material> m) { sharedMaterial = m ? std::move(m) : Material::Fallback(); }

  void OnEnable() override;
  void OnDisable() override;
  ~MeshRenderer() override;

  // Every active and enabled renderer of every world, for the renderer's frame gathering.
  static const std::vector<MeshRenderer*>& Active();

 private:
  int activeIndex_ = -1;
};

}  // namespace rr
