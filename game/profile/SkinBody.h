#pragma once
// The low-poly character the skins are drawn on: primitive pieces hung on the humanoid rig's
// bones, coloured through a palette. Every skin material carries a 9-colour palette strip
// (skin, hair, top, sleeves, bottoms, shoes, accent, detail, eyes); each piece's texture coordinates
// point at one swatch, so one material per skin colours the whole figure and the meshes are
// shared by every character.
//
// A part (the base body, the hair, a hat, a complete costume) is built as one object per bone it
// touches, named "<key>" below that bone, with the pieces of that bone merged into one mesh.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace rr {

class GameObject;
class Mesh;
class Rig;
class SkinPart;
class World;

enum class PaletteSlot : int { Skin, Hair, Top, Sleeve, Bottom, Shoes, Accent, Detail, Eyes };
inline constexpr int kPaletteSize = 9;

enum class PieceShape { Box, RoundedBox, Sphere, Capsule, Cylinder, Cone };

struct SkinPiece {
  const char* bone;      // HumanoidBone name the piece hangs on
  PieceShape shape;
  Vector3 size;          // boxes: edges; sphere: x = radius; capsule/cylinder/cone: x = radius, y = height (m)
  Vector3 offset;        // from the bone, in the bone's rest frame (m)
  Vector3 euler;         // degrees
  PaletteSlot slot;
};

class SkinBody {
 public:
  static const std::vector<SkinPiece>& BaseBody();
  static const std::vector<SkinPiece>& Hair();
  // The extra pieces of a named part or costume ("Cap", "Woman", "Witch", ...); empty if none.
  static const std::vector<SkinPiece>& Accessory(const std::string& name);
  // pieces = a + b (+ c).
  static std::vector<SkinPiece> Join(const std::vector<SkinPiece>& a, const std::vector<SkinPiece>& b,
                                     const std::vector<SkinPiece>& c = {});

  // Hangs `pieces` on `rig` and gives `part` (which gets a SkinPart) their renderers. `key`
  // names the merged meshes in the shared cache, so equal keys must mean equal pieces.
  static SkinPart* Build(World& world, Rig& rig, GameObject& part, const std::string& key,
                         const std::vector<SkinPiece>& pieces);
  // The merged mesh of the pieces that hang on `bone` (cached by key and bone).
  static std::shared_ptr<Mesh> MergedMesh(const std::string& key, const std::string& bone,
                                          const std::vector<SkinPiece>& pieces);
  // Texture coordinate of a palette swatch's centre.
  static Vector2 SwatchUv(PaletteSlot slot);
};

}  // namespace rr
