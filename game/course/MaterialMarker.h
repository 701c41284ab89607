#pragma once
// The base of the three re-colouring markers of a section (FirstMaterial, SecondMaterial,
// FloorMaterial): each marks a group of meshes that can take another material together.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace rr {

class Material;

class MaterialMarker : public Component {
 public:
  // Every mesh renderer on the marker's object and its active descendants takes `material`.
  void ChangeMaterial(const std::shared_ptr<Material>& material);
  // The same by material path (scene data and calls by name).
  void ChangeMaterialByPath(std::string path);
};

class FirstMaterial : public MaterialMarker {};
class SecondMaterial : public MaterialMarker {};
class FloorMaterial : public MaterialMarker {};

}  // namespace rr
