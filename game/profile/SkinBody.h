#pragma once
// The low-poly character the skins are drawn on. A part (the base body, the hair, a hat with its
// props, a whole costume) is a list of rounded pieces, each hung on one bone of the humanoid rig;
// the builder bakes the list into one skinned mesh, so a shown part costs one draw call however
// many pieces it has, and the mesh is shared by every character that wears the part.
//
// Colours come from the skin's texture (see SkinAtlas.h): each piece names a palette slot, whose
// strip colours it by the body's height, and a few pieces (head, torso) carry the face and shirt
// pictures. One texture per skin and colour paints the whole figure.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/profile/SkinAtlas.h"
#include "game/profile/SkinShapes.h"

namespace rr {

class GameObject;
class Rig;
class SkinBones;
class SkinPart;
class Transform;
struct SkinnedMesh;

struct SkinPiece {
  const char* bone;   // HumanoidBone name the piece hangs on
  PieceShape shape;
  Vector3 size;       // see PieceShape (m)
  Vector3 offset;     // from the bone, in the bone's rest frame (m)
  Vector3 euler;      // degrees
  PaletteSlot slot;
  Decal decal = Decal::None;
  float bevel = 0;    // RoundedBox corner radius (m; 0 picks one from the size)
};

class SkinBody {
 public:
  // The bones a character's parts are posed by: the rig's humanoid bones in HumanoidBone::All()
  // order, posed into `root`'s space.
  static std::shared_ptr<SkinBones> BonesOf(const Rig& rig, Transform& root);

  // The skinned mesh of `pieces`, cached by `key`: equal keys must mean equal pieces.
  static std::shared_ptr<const SkinnedMesh> MeshOf(const std::string& key, const std::vector<SkinPiece>& pieces);

  // Gives `part` a skinned renderer of `pieces` posed by `bones`, and a SkinPart that holds it.
  static SkinPart* Build(GameObject& part, const std::shared_ptr<SkinBones>& bones, const std::string& key,
                         const std::vector<SkinPiece>& pieces);

  // Where a bone sits in the rest pose, above the feet (m).
  static Vector3 RestPosition(const std::string& bone);
  // Where a piece's vertices are in the rest pose: its bounds in body space (m).
  static void RestBounds(const SkinPiece& piece, Vector3& lo, Vector3& hi);
};

}  // namespace rr
