#include "game/race/RaceCourse.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/RespawnPoint.h"
#include "game/race/Respawner.h"

namespace rr {

namespace {

// A box that is seen and stood on.
GameObject* Slab(World& world, Transform* parent, const std::string& name, const Vector3& centre, const Vector3& size,
                 const Quaternion& rotation, const std::shared_ptr<Material>& material, int layer) {
  GameObject* g = world.CreateObject(name, parent);
  g->layer = layer;
  g->transform().SetPositionAndRotation(centre, rotation);
  auto* col = g->AddComponent<BoxCollider>();
  col->size = size;
  auto* mr = g->AddComponent<MeshRenderer>();
  mr->mesh = Mesh::Box(size);
  mr->SetSharedMaterial(material);
  return g;
}

template <class T>
GameObject* TriggerBox(World& world, Transform* parent, const std::string& name, const Vector3& centre,
                       const Vector3& size) {
  GameObject* g = world.CreateObject(name, parent);
  g->transform().SetPosition(centre);
  auto* col = g->AddComponent<BoxCollider>();
  col->size = size;
  col->isTrigger = true;
  g->AddComponent<T>();
  return g;
}

}  // namespace

const std::vector<RaceCourse::Piece>& RaceCourse::Pieces() {
  // Every checkpoint stands over a part whose top is at height 0: a respawn always puts a racer
  // back at height 0, so the humps carry none.
  static const std::vector<Piece> pieces = {
      {-20, 90, 0, 0},   // the start straight, grid at z 0..5
      {90, 105, 0, 2},   // first hump
      {105, 115, 2, 2},
      {115, 130, 2, 0},
      {130, 150, 0, 0},
      {156, 200, 0, 0},  // after the first gap
      {200, 215, 0, 2},  // second hump
      {215, 230, 2, 0},
      {230, 250, 0, 0},
      {255, 320, 0, 0},  // after the second gap; finish line at z 300
  };
  return pieces;
}

const std::vector<Vector3>& RaceCourse::Checkpoints() {
  static const std::vector<Vector3> points = {{0, 1, 8}, {0, 1, 134}, {0, 1, 160}, {0, 1, 234}, {0, 1, 259}};
  return points;
}

bool RaceCourse::FloorHeight(float z, float& y) {
  for (const Piece& p : Pieces()) {
    if (z < p.z0 || z > p.z1) continue;
    y = p.y0 + (p.y1 - p.y0) * (z - p.z0) / (p.z1 - p.z0);
    return true;
  }
  return false;
}

GameObject* RaceCourse::Build(World& world, const RaceCourseSettings& s) {
  world.BeginLoad();
  GameObject* root = world.CreateObject("Course");
  Transform* parent = &root->transform();
  const int ground = std::max(0, Layers::NameToLayer("Ground"));
  const auto floor = Material::Load("Course/Floor"), ramp = Material::Load("Course/Ramp"), rail = Material::Load("Course/Rail");

  int n = 0;
  for (const Piece& p : Pieces()) {
    const float length = p.z1 - p.z0, rise = p.y1 - p.y0;
    const float slant = std::sqrt(length * length + rise * rise);
    const float pitch = -std::atan2(rise, length) * Mathf::Rad2Deg;  // nose up along +z for a rise
    const Quaternion rot = Quat::Euler(pitch, 0, 0);
    // The slab's top face runs through the piece's two end heights.
    const Vector3 topMid{0, (p.y0 + p.y1) * 0.5f, (p.z0 + p.z1) * 0.5f};
    const Vector3 centre = topMid - rot * Vector3(0, s.thickness * 0.5f, 0);
    const bool sloped = rise != 0;
    Slab(world, parent, "Floor" + std::to_string(n), centre, {s.width, s.thickness, slant}, rot, sloped ? ramp : floor,
         ground);
    // Low rails keep a racer from being shoved off the side too easily; the ends stay open.
    for (float side : {-1.f, 1.f}) {
      const Vector3 railCentre = topMid + rot * Vector3(side * (s.width * 0.5f - 0.25f), 0.5f, 0);
      Slab(world, parent, "Rail" + std::to_string(n) + (side < 0 ? "L" : "R"), railCentre, {0.5f, 1, slant}, rot, rail,
           ground);
    }
    ++n;
  }

  int c = 0;
  for (const Vector3& point : Checkpoints())
    TriggerBox<RespawnPoint>(world, parent, "Checkpoint" + std::to_string(c++), point, {s.width, 4, 2});

  const auto& pieces = Pieces();
  const float zMin = pieces.front().z0 - 20, zMax = pieces.back().z1 + 20;
  TriggerBox<Respawner>(world, parent, "FallZone", {0, -s.fallZoneDepth, (zMin + zMax) * 0.5f},
                        {s.width * 6, 4, zMax - zMin});
  world.EndLoad();
  return root;
}

void RaceCourse::RegisterSceneBuilder() {
  Scenes::RegisterBuilder("01", [](World& world) { Build(world); });
}

}  // namespace rr
