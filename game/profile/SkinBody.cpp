/*
 * Turns lists of primitive pieces into the visible figure. The tables give each piece a bone, a
 * shape, a place and a palette slot; Build groups such a list by bone, creates one object under
 * each bone the rig has, and registers the renderers with the part's SkinPart. MergedMesh bakes
 * the pieces of one bone into a single mesh and caches it, so the next character built with the
 * same key reuses it. No material is set here: the meshes carry only texture coordinates, and the
 * colours arrive through SkinPart.
 */
#include "game/profile/SkinBody.h"

#include <map>
#include <set>

#include "engine/animation/Rig.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/profile/SkinPart.h"

namespace rr {

namespace {

using PS = PieceShape;
using PL = PaletteSlot;
constexpr Vector3 kNoTurn{0, 0, 0};

// The head box spans y -0.01..0.27 above the head bone and ±0.14 around it; hats sit from 0.26 up.
const std::map<std::string, std::vector<SkinPiece>>& Accessories() {
  // Boxes are centred on their offset and +z is the face side. The Cap brim, 0.12 deep at z 0.17,
  // spans 0.11 to 0.23 and so juts out past the face at 0.135, while StreetMan's brim at z -0.16
  // points backwards. Pieces laid over the body must be slightly larger than what they cover: the
  // Luchador mask reaches z 0.145, and its eye patches reach 0.152 to cover the body's eyes, which
  // end at 0.15.
  static const std::map<std::string, std::vector<SkinPiece>> table = {
      // Citizens.
      {"Biker", {{"Head", PS::Sphere, {0.19f, 0, 0}, {0, 0.16f, 0}, kNoTurn, PL::Accent},
                 {"Head", PS::Box, {0.24f, 0.06f, 0.03f}, {0, 0.15f, 0.18f}, kNoTurn, PL::Detail}}},
      {"Cap", {{"Head", PS::Cylinder, {0.155f, 0.07f, 0}, {0, 0.28f, 0}, kNoTurn, PL::Accent},
               {"Head", PS::Box, {0.24f, 0.02f, 0.12f}, {0, 0.26f, 0.17f}, kNoTurn, PL::Accent}}},
      {"Cheerleader", {{"Head", PS::Capsule, {0.05f, 0.24f, 0}, {0, 0.18f, -0.18f}, {30, 0, 0}, PL::Hair},
                       {"Hips", PS::Box, {0.42f, 0.14f, 0.28f}, {0, -0.08f, 0}, kNoTurn, PL::Accent}}},
      {"Clown", {{"Head", PS::Sphere, {0.045f, 0, 0}, {0, 0.1f, 0.155f}, kNoTurn, PL::Accent},
                 {"Head", PS::Cone, {0.1f, 0.24f, 0}, {0, 0.39f, 0}, kNoTurn, PL::Detail}}},
      {"Emo", {{"Head", PS::Box, {0.3f, 0.13f, 0.05f}, {0.02f, 0.19f, 0.15f}, {0, 0, -12}, PL::Hair}}},
      {"Footballer", {{"LowerLeg_L", PS::Cylinder, {0.078f, 0.28f, 0}, {0, -0.22f, 0}, kNoTurn, PL::Accent},
                      {"LowerLeg_R", PS::Cylinder, {0.078f, 0.28f, 0}, {0, -0.22f, 0}, kNoTurn, PL::Accent}}},
      {"Grandma", {{"Head", PS::Sphere, {0.085f, 0, 0}, {0, 0.3f, -0.1f}, kNoTurn, PL::Hair},
                   {"Head", PS::Box, {0.27f, 0.04f, 0.02f}, {0, 0.15f, 0.155f}, kNoTurn, PL::Detail}}},
      {"Hippie", {{"Head", PS::Cylinder, {0.152f, 0.035f, 0}, {0, 0.22f, 0}, kNoTurn, PL::Accent},
                  {"Head", PS::Box, {0.3f, 0.3f, 0.06f}, {0, 0.09f, -0.14f}, kNoTurn, PL::Hair}}},
      {"Luchador", {{"Head", PS::RoundedBox, {0.305f, 0.29f, 0.29f}, {0, 0.13f, 0}, kNoTurn, PL::Accent},
                    {"Head", PS::Box, {0.08f, 0.07f, 0.01f}, {-0.065f, 0.15f, 0.147f}, kNoTurn, PL::Detail},
                    {"Head", PS::Box, {0.08f, 0.07f, 0.01f}, {0.065f, 0.15f, 0.147f}, kNoTurn, PL::Detail}}},
      {"Mountie", {{"Head", PS::Cylinder, {0.26f, 0.02f, 0}, {0, 0.26f, 0}, kNoTurn, PL::Accent},
                   {"Head", PS::Cone, {0.15f, 0.15f, 0}, {0, 0.34f, 0}, kNoTurn, PL::Accent}}},
      {"Runner", {{"Head", PS::Cylinder, {0.152f, 0.04f, 0}, {0, 0.2f, 0}, kNoTurn, PL::Accent}}},
      {"ShopKeeper", {{"Chest", PS::Box, {0.34f, 0.42f, 0.03f}, {0, -0.06f, 0.13f}, kNoTurn, PL::Accent}}},
      {"Tourist", {{"Head", PS::Cylinder, {0.25f, 0.02f, 0}, {0, 0.27f, 0}, kNoTurn, PL::Accent},
                   {"Head", PS::Cylinder, {0.15f, 0.08f, 0}, {0, 0.31f, 0}, kNoTurn, PL::Accent},
                   {"Chest", PS::Box, {0.1f, 0.07f, 0.05f}, {0, 0.02f, 0.14f}, kNoTurn, PL::Detail}}},
      // People.
      {"BusinessMan", {{"Chest", PS::Box, {0.06f, 0.22f, 0.02f}, {0, 0.06f, 0.125f}, kNoTurn, PL::Accent}}},
      {"FireFighter", {{"Head", PS::Sphere, {0.18f, 0, 0}, {0, 0.2f, 0}, kNoTurn, PL::Accent},
                       {"Head", PS::Cylinder, {0.23f, 0.02f, 0}, {0, 0.19f, -0.02f}, kNoTurn, PL::Accent}}},
      {"Hobo", {{"Head", PS::Sphere, {0.165f, 0, 0}, {0, 0.23f, 0}, kNoTurn, PL::Accent}}},
      {"Pimp", {{"Head", PS::Cylinder, {0.25f, 0.02f, 0}, {0, 0.27f, 0}, kNoTurn, PL::Accent},
                {"Head", PS::Cylinder, {0.14f, 0.16f, 0}, {0, 0.35f, 0}, kNoTurn, PL::Accent},
                {"Head", PS::Cylinder, {0.145f, 0.03f, 0}, {0, 0.3f, 0}, kNoTurn, PL::Detail}}},
      {"Police", {{"Head", PS::Cylinder, {0.165f, 0.08f, 0}, {0, 0.3f, 0}, kNoTurn, PL::Accent},
                  {"Head", PS::Box, {0.24f, 0.02f, 0.1f}, {0, 0.27f, 0.16f}, kNoTurn, PL::Detail}}},
      {"Prostitute", {{"Hips", PS::Box, {0.4f, 0.14f, 0.26f}, {0, -0.07f, 0}, kNoTurn, PL::Accent}}},
      {"Punk", {{"Head", PS::Box, {0.05f, 0.15f, 0.28f}, {0, 0.33f, 0}, kNoTurn, PL::Hair}}},
      {"RiotCop", {{"Head", PS::Sphere, {0.19f, 0, 0}, {0, 0.17f, 0}, kNoTurn, PL::Accent},
                   {"Head", PS::Box, {0.28f, 0.1f, 0.03f}, {0, 0.14f, 0.175f}, kNoTurn, PL::Detail}}},
      {"Roadworker", {{"Head", PS::Sphere, {0.17f, 0, 0}, {0, 0.23f, 0}, kNoTurn, PL::Accent},
                      {"Head", PS::Cylinder, {0.2f, 0.02f, 0}, {0, 0.22f, 0}, kNoTurn, PL::Accent},
                      {"Chest", PS::Box, {0.42f, 0.28f, 0.26f}, {0, 0.09f, 0}, kNoTurn, PL::Detail}}},
      {"Robber", {{"Head", PS::Box, {0.31f, 0.06f, 0.296f}, {0, 0.15f, 0}, kNoTurn, PL::Detail},
                  {"Head", PS::Sphere, {0.16f, 0, 0}, {0, 0.24f, 0}, kNoTurn, PL::Detail}}},
      {"Sheriff", {{"Head", PS::Cylinder, {0.27f, 0.02f, 0}, {0, 0.27f, 0}, kNoTurn, PL::Accent},
                   {"Head", PS::Cylinder, {0.14f, 0.12f, 0}, {0, 0.33f, 0}, kNoTurn, PL::Accent},
                   {"Chest", PS::Box, {0.06f, 0.06f, 0.01f}, {-0.1f, 0.1f, 0.125f}, kNoTurn, PL::Detail}}},
      {"StreetMan", {{"Head", PS::Cylinder, {0.155f, 0.06f, 0}, {0, 0.28f, 0}, kNoTurn, PL::Accent},
                     {"Head", PS::Box, {0.22f, 0.02f, 0.1f}, {0, 0.26f, -0.16f}, kNoTurn, PL::Accent}}},
      {"Trucker", {{"Head", PS::Cylinder, {0.155f, 0.07f, 0}, {0, 0.28f, 0}, kNoTurn, PL::Accent},
                   {"Head", PS::Box, {0.24f, 0.02f, 0.12f}, {0, 0.26f, 0.17f}, kNoTurn, PL::Detail}}},
      {"Woman", {{"Head", PS::Box, {0.31f, 0.1f, 0.3f}, {0, 0.26f, 0}, kNoTurn, PL::Hair},
                 {"Head", PS::Box, {0.31f, 0.34f, 0.07f}, {0, 0.1f, -0.13f}, kNoTurn, PL::Hair}}},
      // Celebration costumes.
      {"Devil", {{"Head", PS::Cone, {0.04f, 0.11f, 0}, {-0.09f, 0.32f, 0.02f}, {0, 0, 20}, PL::Accent},
                 {"Head", PS::Cone, {0.04f, 0.11f, 0}, {0.09f, 0.32f, 0.02f}, {0, 0, -20}, PL::Accent},
                 {"Hips", PS::Capsule, {0.025f, 0.32f, 0}, {0, -0.02f, -0.2f}, {-60, 0, 0}, PL::Accent}}},
      {"DayOfTheDead", {{"Head", PS::Cylinder, {0.31f, 0.02f, 0}, {0, 0.27f, 0}, kNoTurn, PL::Accent},
                        {"Head", PS::Cone, {0.14f, 0.17f, 0}, {0, 0.36f, 0}, kNoTurn, PL::Accent}}},
      {"BunnyGuy", {{"Head", PS::Capsule, {0.045f, 0.26f, 0}, {-0.06f, 0.38f, 0}, {0, 0, 8}, PL::Accent},
                    {"Head", PS::Capsule, {0.045f, 0.26f, 0}, {0.06f, 0.38f, 0}, {0, 0, -8}, PL::Accent}}},
      {"ChristmasElf", {{"Head", PS::Cone, {0.15f, 0.3f, 0}, {0, 0.41f, -0.02f}, {-10, 0, 0}, PL::Accent},
                        {"Head", PS::Sphere, {0.035f, 0, 0}, {0, 0.56f, -0.05f}, kNoTurn, PL::Detail}}},
      {"Frankestein", {{"Head", PS::Box, {0.3f, 0.06f, 0.29f}, {0, 0.28f, 0}, kNoTurn, PL::Hair},
                       {"Head", PS::Cylinder, {0.025f, 0.06f, 0}, {-0.16f, 0.06f, 0}, {0, 0, 90}, PL::Detail},
                       {"Head", PS::Cylinder, {0.025f, 0.06f, 0}, {0.16f, 0.06f, 0}, {0, 0, 90}, PL::Detail}}},
      {"Leprechaun", {{"Head", PS::Cylinder, {0.23f, 0.02f, 0}, {0, 0.27f, 0}, kNoTurn, PL::Accent},
                      {"Head", PS::Cylinder, {0.13f, 0.18f, 0}, {0, 0.37f, 0}, kNoTurn, PL::Accent},
                      {"Head", PS::Cylinder, {0.135f, 0.03f, 0}, {0, 0.3f, 0}, kNoTurn, PL::Detail},
                      {"Head", PS::Box, {0.26f, 0.12f, 0.06f}, {0, 0.03f, 0.13f}, kNoTurn, PL::Hair}}},
      {"Santa", {{"Head", PS::Cylinder, {0.16f, 0.05f, 0}, {0, 0.27f, 0}, kNoTurn, PL::Detail},
                 {"Head", PS::Cone, {0.15f, 0.26f, 0}, {0, 0.42f, -0.02f}, {-12, 0, 0}, PL::Accent},
                 {"Head", PS::Sphere, {0.04f, 0, 0}, {0, 0.56f, -0.06f}, kNoTurn, PL::Detail},
                 {"Head", PS::Box, {0.28f, 0.16f, 0.07f}, {0, 0.03f, 0.13f}, kNoTurn, PL::Detail}}},
      {"UncleSam", {{"Head", PS::Cylinder, {0.23f, 0.02f, 0}, {0, 0.27f, 0}, kNoTurn, PL::Accent},
                    {"Head", PS::Cylinder, {0.12f, 0.26f, 0}, {0, 0.41f, 0}, kNoTurn, PL::Accent},
                    {"Head", PS::Cylinder, {0.125f, 0.04f, 0}, {0, 0.31f, 0}, kNoTurn, PL::Detail},
                    {"Head", PS::Box, {0.08f, 0.08f, 0.04f}, {0, 0.0f, 0.14f}, kNoTurn, PL::Hair}}},
      {"Dracula", {{"Chest", PS::Box, {0.46f, 0.64f, 0.04f}, {0, -0.12f, -0.15f}, kNoTurn, PL::Accent},
                   {"Chest", PS::Box, {0.44f, 0.16f, 0.03f}, {0, 0.25f, -0.12f}, kNoTurn, PL::Detail}}},
      {"Witch", {{"Head", PS::Cylinder, {0.27f, 0.02f, 0}, {0, 0.27f, 0}, kNoTurn, PL::Accent},
                 {"Head", PS::Cone, {0.14f, 0.34f, 0}, {0, 0.44f, -0.02f}, {-8, 0, 0}, PL::Accent}}},
  };
  return table;
}

// Gives the bare shape at its own origin; MergedMesh applies the turn, offset and palette slot
// afterwards. A sphere reads only size.x, and capsules, cylinders and cones read x and y, which is
// why the tables leave the other components at 0.
std::shared_ptr<Mesh> Primitive(const SkinPiece& p) {
  switch (p.shape) {
    case PS::Box: return Mesh::Box(p.size);
    case PS::RoundedBox: return Mesh::RoundedBox(p.size, 0.035f, 1);
    case PS::Sphere: return Mesh::Sphere(p.size.x, 12, 8);
    case PS::Capsule: return Mesh::Capsule(p.size.x, p.size.y, 10, 4);
    case PS::Cylinder: return Mesh::Cylinder(p.size.x, p.size.y, 12);
    case PS::Cone: return Mesh::Cone(p.size.x, p.size.y, 12);
  }
  // The switch handles every shape, so only a value outside the enum gets here; it is drawn as a
  // box because the function must return a mesh.
  return Mesh::Box(p.size);
}

}  // namespace

// Offsets and sizes must be changed together. The foot is 0.09 high and centred 0.035 below the
// ankle, so it spans 0 to 0.09 and the soles rest on the ground; the head box is centred at 1.54 +
// 0.13 = 1.67 and tops out at 1.81. The eyes reach z 0.15, just ahead of the face at 0.135, or
// they would vanish inside the head.
const std::vector<SkinPiece>& SkinBody::BaseBody() {
  // Sized on the 1.8 m rig: hips at 0.92, chest at 1.24, head bone at 1.54, ankles at 0.08.
  static const std::vector<SkinPiece> body = {
      {"Hips", PS::RoundedBox, {0.36f, 0.2f, 0.22f}, {0, -0.02f, 0}, kNoTurn, PL::Bottom},
      {"Spine", PS::RoundedBox, {0.34f, 0.22f, 0.21f}, {0, 0.1f, 0}, kNoTurn, PL::Top},
      {"Chest", PS::RoundedBox, {0.4f, 0.26f, 0.24f}, {0, 0.1f, 0}, kNoTurn, PL::Top},
      {"Neck", PS::Cylinder, {0.06f, 0.1f, 0}, {0, 0.03f, 0}, kNoTurn, PL::Skin},
      {"Head", PS::RoundedBox, {0.28f, 0.28f, 0.27f}, {0, 0.13f, 0}, kNoTurn, PL::Skin},
      {"Head", PS::Box, {0.05f, 0.06f, 0.02f}, {-0.065f, 0.15f, 0.14f}, kNoTurn, PL::Eyes},
      {"Head", PS::Box, {0.05f, 0.06f, 0.02f}, {0.065f, 0.15f, 0.14f}, kNoTurn, PL::Eyes},
      {"UpperArm_L", PS::Capsule, {0.065f, 0.3f, 0}, {0, -0.13f, 0}, kNoTurn, PL::Sleeve},
      {"UpperArm_R", PS::Capsule, {0.065f, 0.3f, 0}, {0, -0.13f, 0}, kNoTurn, PL::Sleeve},
      {"LowerArm_L", PS::Capsule, {0.055f, 0.27f, 0}, {0, -0.12f, 0}, kNoTurn, PL::Skin},
      {"LowerArm_R", PS::Capsule, {0.055f, 0.27f, 0}, {0, -0.12f, 0}, kNoTurn, PL::Skin},
      {"Hand_L", PS::Sphere, {0.065f, 0, 0}, {0, -0.05f, 0}, kNoTurn, PL::Skin},
      {"Hand_R", PS::Sphere, {0.065f, 0, 0}, {0, -0.05f, 0}, kNoTurn, PL::Skin},
      {"UpperLeg_L", PS::Capsule, {0.085f, 0.44f, 0}, {0, -0.2f, 0}, kNoTurn, PL::Bottom},
      {"UpperLeg_R", PS::Capsule, {0.085f, 0.44f, 0}, {0, -0.2f, 0}, kNoTurn, PL::Bottom},
      {"LowerLeg_L", PS::Capsule, {0.07f, 0.42f, 0}, {0, -0.2f, 0}, kNoTurn, PL::Bottom},
      {"LowerLeg_R", PS::Capsule, {0.07f, 0.42f, 0}, {0, -0.2f, 0}, kNoTurn, PL::Bottom},
      {"Foot_L", PS::RoundedBox, {0.12f, 0.09f, 0.24f}, {0, -0.035f, 0.05f}, kNoTurn, PL::Shoes},
      {"Foot_R", PS::RoundedBox, {0.12f, 0.09f, 0.24f}, {0, -0.035f, 0.05f}, kNoTurn, PL::Shoes},
  };
  return body;
}

// A slab on top and one down the back, both wider than the head: 0.3 against 0.28 leaves 0.01 on
// each side. The top slab spans y 0.22 to 0.30 and encloses the crown at 0.27. Keep that margin,
// because faces lying in the same plane would flicker.
const std::vector<SkinPiece>& SkinBody::Hair() {
  static const std::vector<SkinPiece> hair = {
      {"Head", PS::Box, {0.3f, 0.08f, 0.29f}, {0, 0.26f, -0.005f}, kNoTurn, PL::Hair},
      {"Head", PS::Box, {0.3f, 0.16f, 0.06f}, {0, 0.18f, -0.12f}, kNoTurn, PL::Hair},
  };
  return hair;
}

// An unknown name yields a shared empty list instead of an error, so the result can be looped over
// or joined without a check. The table and the empty list are both static, so the reference stays
// valid for the rest of the run. Names must match exactly, including case.
const std::vector<SkinPiece>& SkinBody::Accessory(const std::string& name) {
  static const std::vector<SkinPiece> none;
  auto it = Accessories().find(name);
  return it == Accessories().end() ? none : it->second;
}

// The inputs are copied and keep their order a, b, c, which matters because Build creates its
// objects in the order in which bones first appear. Joining the base body and the hair gives 19 +
// 2 = 21 pieces, five of them on the head.
std::vector<SkinPiece> SkinBody::Join(const std::vector<SkinPiece>& a, const std::vector<SkinPiece>& b,
                                      const std::vector<SkinPiece>& c) {
  std::vector<SkinPiece> out(a);
  out.insert(out.end(), b.begin(), b.end());
  out.insert(out.end(), c.begin(), c.end());
  return out;
}

// The enum value is the swatch's position in the strip, and the added half moves to its middle:
// Accent is 6, so u = 6.5 / 9, about 0.722. Sampling the middle keeps texture filtering from
// mixing in the neighbouring colour. Reordering PaletteSlot would therefore recolour every figure
// unless the strips change too.
Vector2 SkinBody::SwatchUv(PaletteSlot slot) {
  return {(static_cast<float>(slot) + 0.5f) / kPaletteSize, 0.5f};
}

// The pieces are read only on the first call for a key and bone; later calls return the stored
// mesh whatever list they pass. The cache has no lock, so calls must not overlap across threads.
std::shared_ptr<Mesh> SkinBody::MergedMesh(const std::string& key, const std::string& bone,
                                           const std::vector<SkinPiece>& pieces) {
  // Shared ownership keeps each mesh alive after the characters using it are gone, so it is not
  // rebuilt for the next one.
  static std::map<std::string, std::shared_ptr<Mesh>> cache;
  // For example, key "Cap" and bone "Head" give "Cap/Head".
  const std::string id = key + "/" + bone;
  if (auto it = cache.find(id); it != cache.end()) return it->second;
  auto merged = std::make_shared<Mesh>();
  merged->name = id;
  for (const SkinPiece& p : pieces) {
    // The left side is a std::string, so this compares the text and not the pointers.
    if (bone != p.bone) continue;
    const std::shared_ptr<Mesh> prim = Primitive(p);
    const Quaternion q = Quat::Euler(p.euler);
    const Vector2 uv = SwatchUv(p.slot);
    // Must be read before this piece's vertices are appended, since it marks where they start. If
    // the first piece has 24 vertices, index 5 of the second becomes 29; without the shift, later
    // pieces would draw triangles from the first piece's vertices.
    const auto base = static_cast<unsigned>(merged->vertices.size());
    // The turn comes before the offset, so a tilted horn or hat pivots about its own origin and
    // stays in place. Normals are directions and take the turn only. Each vertex of a piece gets
    // the same uv, which makes the piece one flat colour.
    for (const MeshVertex& v : prim->vertices)
      merged->vertices.push_back({q * v.position + p.offset, q * v.normal, uv});
    for (unsigned i : prim->indices) merged->indices.push_back(base + i);
  }
  cache[id] = merged;
  return merged;
}

// The base body's 19 pieces touch 17 bones, so a full rig gets 17 objects, the head and both eyes
// sharing one. Calling this again for the same part reuses its SkinPart but adds a second set of
// objects beside the first, so build each list once per part.
SkinPart* SkinBody::Build(World& world, Rig& rig, GameObject& part, const std::string& key,
                          const std::vector<SkinPiece>& pieces) {
  SkinPart* sp = part.GetComponent<SkinPart>();
  if (!sp) sp = part.AddComponent<SkinPart>();
  std::vector<std::string> bones;  // in first-use order, so objects come out the same every time
  // Only answers whether a bone was met before. Its own order is alphabetical, which is why the
  // vector is kept beside it.
  std::set<std::string> seen;
  for (const SkinPiece& p : pieces)
    if (seen.insert(p.bone).second) bones.emplace_back(p.bone);
  for (const std::string& bone : bones) {
    Transform* b = rig.FindBone(bone);
    // A rig without this bone loses only the pieces that hang on it.
    if (!b) continue;
    GameObject* piece = world.CreateObject(key, b);
    piece->layer = b->gameObject().layer;
    auto* r = piece->AddComponent<MeshRenderer>();
    // The mesh is shared by each object with this key and bone, so changing it through one
    // renderer changes the others too.
    r->mesh = MergedMesh(key, bone, pieces);
    // Add also switches the renderer on or off to match the part, so pieces built for a hidden
    // part stay hidden.
    sp->Add(r);
  }
  return sp;
}

}  // namespace rr
