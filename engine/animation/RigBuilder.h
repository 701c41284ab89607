#pragma once
// Builds the low-poly humanoid's skeleton: a root object carrying a `Rig`, with the named bones
// below it. The character faces +z, its left is -x, its feet stand on the root's y = 0 and the
// top of its head is at `height`. Bones are bare transforms; meshes and colliders are hung on
// them by whoever builds the character. The standard character is 1.8 units tall.
#include <string>

#include "engine/core/Math.h"

namespace rr {

class Rig;
class Transform;
class World;

struct RigSettings {
  std::string rootName = "Skeleton";  // name of the object that carries the Rig
  // The humanoid clips key the hips' height for this size, so a bigger or smaller character
  // scales the skeleton's root instead of changing the bone offsets.
  float scale = 1;                    // uniform scale of the root
};

class RigBuilder {
 public:
  // The skeleton under `parent` (at its local origin), or a root object when parent is null.
  static Rig* Build(World& world, Transform* parent, const RigSettings& settings = {});

  // Rest offsets of the 1.8 unit humanoid, relative to each bone's parent.
  static Vector3 RestOffset(const std::string& bone);
  static const std::string& ParentOf(const std::string& bone);  // "" for the hips
};

}  // namespace rr
