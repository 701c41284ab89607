#pragma once
// What every skin is made of: the base bodies of the first two packs, the outfit parts shown on
// them and the complete figures of the celebration pack, as lists of pieces on the rig's bones.
// Shapes are here; colours, faces and prints are in each skin's texture (tools/skins).
#include <string>
#include <vector>

#include "game/common/SkinName.h"
#include "game/profile/SkinBody.h"

namespace rr {

class SkinOutfits {
 public:
  // SimpleCitizens: the body, and the hair every skin of the pack wears.
  static const std::vector<SkinPiece>& CitizensBody();
  static const std::vector<SkinPiece>& CitizensHair();
  // SimplePeople01: the body with its short hair built in.
  static const std::vector<SkinPiece>& PeopleBody();
  // The outfit part of that name of the first two packs ("Cap", "Woman", "Biker", ...); empty if none.
  static const std::vector<SkinPiece>& Part(const std::string& name);
  // A celebration skin's whole figure; empty for the other skins.
  static const std::vector<SkinPiece>& Costume(SkinName name);
  // The names Part knows.
  static std::vector<std::string> PartNames();
};

}  // namespace rr
