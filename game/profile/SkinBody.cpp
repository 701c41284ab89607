/*
 * Bakes a list of rounded pieces into one skinned mesh and puts it on a game object. MeshOf walks
 * the humanoid bones in order, has AppendPiece add the pieces of each, and records which run of
 * vertices follows which bone. Those bone numbers index the list BonesOf makes, so both must keep
 * the HumanoidBone::All() order. Texture coordinates are fixed while baking, from the rest pose,
 * so colours stay put when the body moves. Build then joins the cached mesh, the shared bones and
 * a SkinPart on the object.
 */
#include "game/profile/SkinBody.h"

#include <algorithm>
#include <map>

#include <spdlog/spdlog.h>

#include "engine/animation/Rig.h"
#include "engine/animation/RigBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/profile/SkinPart.h"

namespace rr {

namespace {

namespace atlas = skinatlas;

enum class PictureSide { Strip, Front, Back };

// The side matters for shirt and trousers only. The default branch serves Decal::Bottom, since
// AppendPiece returns before a Decal::None piece gets here.
const atlas::Region& PictureRegion(Decal d, PictureSide f) {
  switch (d) {
    case Decal::Face: return atlas::kFace;
    case Decal::Mask: return atlas::kMask;
    case Decal::Top: return f == PictureSide::Back ? atlas::kTopBack : atlas::kTopFront;
    default: return f == PictureSide::Back ? atlas::kBottomBack : atlas::kBottomFront;
  }
}

Vector2 StripUv(PaletteSlot slot, float height) {
  return {atlas::StripX(slot) / atlas::kSize, atlas::StripY(height) / atlas::kSize};
}

// `local`: the point in its bone's rest frame; `bone`: the bone's rest position.
Vector2 PictureUv(const atlas::Region& r, Decal d, const Vector3& local, const Vector3& bone) {
  // The head pictures are laid out around the head bone, the torso ones around the body.
  const bool head = d == Decal::Face || d == Decal::Mask;
  const float x = local.x + bone.x, y = head ? local.y : local.y + bone.y;
  // A face point at x 0, 0.15 m above the head bone, lands on texel 56, 24. The half-texel margin
  // keeps points outside the rectangle, and filtering at its edge, off the neighbouring region.
  const float u = std::clamp(atlas::RegionX(r, x), r.x + 0.5f, r.x + r.w - 0.5f);
  const float v = std::clamp(atlas::RegionY(r, y), r.y + 0.5f, r.y + r.h - 0.5f);
  return {u / atlas::kSize, v / atlas::kSize};
}

// Appends one piece, in its bone's rest frame, with its texture coordinates.
void AppendPiece(SkinnedMesh& out, const SkinPiece& p, const Vector3& bone) {
  const std::shared_ptr<Mesh> prim = SkinShapes::Make(p.shape, p.size, p.bevel);
  const Quaternion q = Quat::Euler(p.euler);
  std::vector<MeshVertex> verts = prim->vertices;
  for (MeshVertex& v : verts) {
    v.position = q * v.position + p.offset;
    v.normal = q * v.normal;
    v.uv = StripUv(p.slot, v.position.y + bone.y);
  }
  const auto base = static_cast<unsigned>(out.vertices.size());
  if (p.decal == Decal::None) {
    out.vertices.insert(out.vertices.end(), verts.begin(), verts.end());
    for (unsigned i : prim->indices) out.indices.push_back(base + i);
    return;
  }
  // A picture goes on the triangles that face forward (and back, for the torso); a vertex shared
  // by triangles of different kinds is split so that neither smears into the other.
  const bool hasBack = p.decal == Decal::Top || p.decal == Decal::Bottom;
  // Maps an original vertex and the side it is used for to its copy in `out`, so triangles of the
  // same kind still share vertices.
  std::map<std::pair<unsigned, PictureSide>, unsigned> made;
  for (size_t t = 0; t + 2 < prim->indices.size(); t += 3) {
    const unsigned* tri = &prim->indices[t];
    const Vector3 n = Vec::Normalized(glm::cross(verts[tri[1]].position - verts[tri[0]].position,
                                                 verts[tri[2]].position - verts[tri[0]].position));
    // The limit 0.35 counts a triangle as forward up to about 70 degrees from +z. The normal comes
    // from the turned vertices, so a tilted piece is judged as it sits on the body.
    const PictureSide f = n.z > 0.35f ? PictureSide::Front : (hasBack && n.z < -0.35f) ? PictureSide::Back : PictureSide::Strip;
    for (int c = 0; c < 3; ++c) {
      auto [it, fresh] = made.try_emplace({tri[c], f}, 0u);
      if (fresh) {
        MeshVertex v = verts[tri[c]];
        if (f != PictureSide::Strip) v.uv = PictureUv(PictureRegion(p.decal, f), p.decal, v.position, bone);
        it->second = static_cast<unsigned>(out.vertices.size());
        out.vertices.push_back(v);
      }
      out.indices.push_back(it->second);
    }
  }
}

}  // namespace

Vector3 SkinBody::RestPosition(const std::string& bone) {
  Vector3 p(0);
  for (std::string b = bone; !b.empty(); b = RigBuilder::ParentOf(b)) p += RigBuilder::RestOffset(b);
  return p;
}

void SkinBody::RestBounds(const SkinPiece& piece, Vector3& lo, Vector3& hi) {
  const std::shared_ptr<Mesh> prim = SkinShapes::Make(piece.shape, piece.size, piece.bevel);
  const Quaternion q = Quat::Euler(piece.euler);
  const Vector3 at = RestPosition(piece.bone) + piece.offset;
  // Starts inside out, so the first vertex sets both corners.
  lo = Vector3(1e9f);
  hi = Vector3(-1e9f);
  for (const MeshVertex& v : prim->vertices) {
    const Vector3 p = q * v.position + at;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}

std::shared_ptr<SkinBones> SkinBody::BonesOf(const Rig& rig, Transform& root) {
  std::vector<Transform*> bones;
  for (const std::string& name : HumanoidBone::All()) bones.push_back(rig.FindBone(name));
  return std::make_shared<SkinBones>(root, bones);
}

std::shared_ptr<const SkinnedMesh> SkinBody::MeshOf(const std::string& key, const std::vector<SkinPiece>& pieces) {
  static std::map<std::string, std::shared_ptr<const SkinnedMesh>> cache;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto mesh = std::make_shared<SkinnedMesh>();
  mesh->name = key;
  const std::vector<std::string>& bones = HumanoidBone::All();
  // Going bone by bone keeps the vertices of one bone in one run, which a range needs; bones
  // without pieces get no range.
  for (size_t b = 0; b < bones.size(); ++b) {
    const auto first = static_cast<unsigned>(mesh->vertices.size());
    const Vector3 rest = RestPosition(bones[b]);
    for (const SkinPiece& p : pieces)
      if (bones[b] == p.bone) AppendPiece(*mesh, p, rest);
    const auto count = static_cast<unsigned>(mesh->vertices.size()) - first;
    if (count) mesh->ranges.push_back({static_cast<int>(b), first, count});
  }
  // Runs when a key is first baked, so a misspelt bone is logged once per key.
  for (const SkinPiece& p : pieces)
    if (std::find(bones.begin(), bones.end(), p.bone) == bones.end())
      spdlog::warn("skin part '{}': no bone '{}', piece left out", key, p.bone);
  cache[key] = mesh;
  return mesh;
}

SkinPart* SkinBody::Build(GameObject& part, const std::shared_ptr<SkinBones>& bones, const std::string& key,
                          const std::vector<SkinPiece>& pieces) {
  if (!part.GetComponent<MeshRenderer>()) part.AddComponent<MeshRenderer>();
  auto* skinned = part.GetComponent<SkinnedMeshRenderer>();
  if (!skinned) skinned = part.AddComponent<SkinnedMeshRenderer>();
  skinned->sharedMesh = MeshOf(key, pieces);
  skinned->bones = bones;
  SkinPart* sp = part.GetComponent<SkinPart>();
  if (!sp) sp = part.AddComponent<SkinPart>();
  // Building the same part again swaps its mesh and bones; this check keeps the renderer from
  // being listed twice.
  if (sp->renderers.empty()) sp->Add(skinned->meshRenderer());
  return sp;
}

}  // namespace rr
