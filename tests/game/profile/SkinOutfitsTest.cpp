// The shapes of the skins, checked in the rest pose: head-wear covers the hair it sits on (no
// hair poking through a hat), every piece touches the figure it belongs to (nothing floats), and
// the pictures land on the head and torso where the painter puts them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/profile/SkinBody.h"
#include "game/profile/SkinOutfits.h"

namespace rr {
namespace {

constexpr SkinName kCostumeNames[] = {SkinName::Devil,      SkinName::DayOfTheDead, SkinName::BunnyGuy, SkinName::ChristmasElf,
                                  SkinName::Frankestein, SkinName::Leprechaun,  SkinName::Santa,    SkinName::UncleSam,
                                  SkinName::Dracula,    SkinName::Witch};

// A piece in body space: the planes of its triangles (every shape but the ring is convex), or
// the ring's circle and tube.
struct RestSolid {
  std::vector<std::pair<Vector3, Vector3>> planes;  // point, outward normal
  std::vector<Vector3> points;
  SkinPiece piece;
  Quaternion q;
  Vector3 at;

  explicit RestSolid(const SkinPiece& p)
      : piece(p), q(Quat::Euler(p.euler)), at(SkinBody::RestPosition(p.bone) + p.offset) {
    const auto mesh = SkinShapes::Make(p.shape, p.size, p.bevel);
    for (const MeshVertex& v : mesh->vertices) points.push_back(q * v.position + at);
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
      const Vector3 a = points[mesh->indices[i]], b = points[mesh->indices[i + 1]], c = points[mesh->indices[i + 2]];
      planes.emplace_back(a, Vec::Normalized(glm::cross(b - a, c - a)));
    }
  }
  bool Contains(const Vector3& x, float slack = 0.003f) const {
    if (piece.shape == PieceShape::Torus) {
      const Vector3 l = glm::inverse(q) * (x - at);
      const float ring = std::sqrt(l.x * l.x + l.z * l.z) - piece.size.x;
      return std::sqrt(ring * ring + l.y * l.y) <= piece.size.y + slack;
    }
    for (const auto& [a, n] : planes)
      if (glm::dot(n, x - a) > slack) return false;
    return true;
  }
  // Where its rim is at the front: a hat tipped back dips behind, and hair may show under the rim.
  float FrontBottom() const {
    float y = 1e9f;
    for (const Vector3& p : points)
      if (p.z > 0.08f) y = std::min(y, p.y);
    return y;
  }
};

struct DressedFigure {
  std::string name;
  std::vector<SkinPiece> pieces;  // everything the figure shows with it
};

std::vector<DressedFigure> AllDressedFigures() {
  std::vector<DressedFigure> out;
  std::vector<SkinPiece> citizen = SkinOutfits::CitizensBody();
  const auto& shortHair = SkinOutfits::CitizensHair();
  citizen.insert(citizen.end(), shortHair.begin(), shortHair.end());
  for (const std::string& name : SkinOutfits::PartNames()) {
    std::vector<SkinPiece> pieces = citizen;  // both packs' bodies have the same hair
    const auto& part = SkinOutfits::Part(name);
    pieces.insert(pieces.end(), part.begin(), part.end());
    if (name == "Prostitute") {
      const auto& woman = SkinOutfits::Part("Woman");
      pieces.insert(pieces.end(), woman.begin(), woman.end());
    }
    out.push_back({name, pieces});
  }
  for (SkinName c : kCostumeNames) out.push_back({ToString(c), SkinOutfits::Costume(c)});
  return out;
}

bool OnTheHead(const SkinPiece& p) { return std::string(p.bone) == "Head"; }
bool IsHairPiece(const SkinPiece& p) { return OnTheHead(p) && p.slot == PaletteSlot::Hair; }

TEST(SkinOutfits, HeadWearCoversTheHairUnderIt) {
  const Vector3 crownTop = SkinBody::RestPosition("Head") + Vector3(0, 0.3f, -0.005f);
  for (const DressedFigure& o : AllDressedFigures()) {
    SCOPED_TRACE(o.name);
    std::vector<RestSolid> wear, hair, head;
    float brim = 1e9f;
    for (const SkinPiece& p : o.pieces) {
      if (!OnTheHead(p)) continue;
      if (IsHairPiece(p)) {
        hair.emplace_back(p);
      } else if (p.slot == PaletteSlot::Skin) {
        head.emplace_back(p);
      } else {
        wear.emplace_back(p);
        // Rings (head bands, brims' rims) never close over the top.
        if (p.shape != PieceShape::Torus && wear.back().Contains(crownTop)) brim = std::min(brim, wear.back().FrontBottom());
      }
    }
    if (brim > 1e8f) continue;  // nothing on top of the head
    int poking = 0;
    Vector3 first(0);
    for (const RestSolid& h : hair)
      for (const Vector3& x : h.points) {
        if (x.y < brim + 0.03f) continue;  // under the brim hair may show
        bool covered = false;
        for (const RestSolid& w : wear) covered = covered || w.Contains(x);
        for (const RestSolid& h : head) covered = covered || h.Contains(x, 0.006f);  // inside the head: hidden anyway
        if (!covered && poking++ == 0) first = x - SkinBody::RestPosition("Head");
      }
    EXPECT_EQ(poking, 0) << "hair comes through the head-wear, first at " << first.x << ", " << first.y << ", "
                         << first.z << " from the head bone";
  }
}

// Nothing floats: each piece's rest-pose box meets the box of another piece of the same figure.
TEST(SkinOutfits, EveryPieceTouchesTheFigure) {
  for (const DressedFigure& o : AllDressedFigures()) {
    SCOPED_TRACE(o.name);
    std::vector<std::pair<Vector3, Vector3>> boxes;
    for (const SkinPiece& p : o.pieces) {
      Vector3 lo, hi;
      SkinBody::RestBounds(p, lo, hi);
      boxes.emplace_back(lo - Vector3(0.01f), hi + Vector3(0.01f));
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      bool touches = false;
      for (size_t j = 0; j < boxes.size() && !touches; ++j)
        touches = i != j && glm::all(glm::lessThanEqual(boxes[i].first, boxes[j].second)) &&
                  glm::all(glm::lessThanEqual(boxes[j].first, boxes[i].second));
      EXPECT_TRUE(touches) << "piece " << i << " on " << o.pieces[i].bone << " floats";
    }
  }
}

// The face picture is painted around the eyes at ±6 cm, 15 cm above the head bone: the head's
// front has to carry it there.
TEST(SkinOutfits, TheFacePictureLandsOnTheFrontOfTheHead) {
  const auto mesh = SkinBody::MeshOf("test-body", SkinOutfits::CitizensBody());
  const float faceX = skinatlas::kFace.x / float(skinatlas::kSize), faceW = skinatlas::kFace.w / float(skinatlas::kSize);
  const float faceY = skinatlas::kFace.y / float(skinatlas::kSize), faceH = skinatlas::kFace.h / float(skinatlas::kSize);
  int front = 0, back = 0;
  for (const MeshVertex& v : mesh->vertices) {
    const bool inFace = v.uv.x >= faceX && v.uv.x <= faceX + faceW && v.uv.y >= faceY && v.uv.y <= faceY + faceH;
    if (!inFace) continue;
    (v.normal.z > 0 ? front : back)++;
    // Seen from the front the character's right (+x) is on the picture's left.
    const float u = (v.uv.x * skinatlas::kSize - skinatlas::kFace.x) / skinatlas::kFace.w;
    if (std::abs(v.position.x) > 0.05f) {
      EXPECT_EQ(u < 0.5f, v.position.x > 0) << v.position.x;
    }
  }
  EXPECT_GT(front, 8);
  EXPECT_EQ(back, 0) << "no face on the back of the head";
  EXPECT_FLOAT_EQ(SkinBody::RestPosition("Head").y, skinatlas::kHeadBone) << "the painter lays faces out around it";
}

}  // namespace
}  // namespace rr
