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
#include "game/character/BotCollider.h"
#include "game/character/BotColliderGroup.h"
#include "game/character/Climber.h"
#include "game/character/ClimberTop.h"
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
  // The look is the shared unit box scaled on a child: every piece of one material is then a
  // single instanced draw, where a box mesh of each piece's own size was one draw per piece.
  GameObject* look = world.CreateObject(name + "Look", &g->transform());
  look->transform().SetLocalScale(size);
  auto* mr = look->AddComponent<MeshRenderer>();
  mr->mesh = Mesh::Builtin("Box");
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

// A bot marker: an invisible trigger box.
GameObject* Marker(World& world, Transform* parent, const std::string& name, const Vector3& centre,
                   const Vector3& size, BotColliderType type) {
  GameObject* g = TriggerBox<BotCollider>(world, parent, name, centre, size);
  g->GetComponent<BotCollider>()->colliderType = type;
  return g;
}

// A climbing volume whose end point is a child object (a designer moves both in the editor).
GameObject* ClimbVolume(World& world, Transform* parent, const std::string& name, const Vector3& centre,
                        const Vector3& size, ClimbType type, const Vector3& end) {
  GameObject* g = TriggerBox<Climber>(world, parent, name, centre, size);
  GameObject* point = world.CreateObject(name + "End", &g->transform());
  point->transform().SetPosition(end);
  auto* climber = g->GetComponent<Climber>();
  climber->type = type;
  climber->nextPosition = &point->transform();
  return g;
}

}  // namespace

const std::vector<RaceCourse::Block>& RaceCourse::Blocks() {
  static const std::vector<Block> blocks = {
      {60, 63, 0.8f, false},   // a step climbed over its top
      {176, 180, 2.4f, true},  // a wall climbed by its ladders
  };
  return blocks;
}

const std::vector<float>& RaceCourse::LadderLanes() {
  static const std::vector<float> lanes = {-8, 0, 8};
  return lanes;
}

void RaceCourse::BuildClimbs(World& world, Transform* parent, const RaceCourseSettings& s, int ground) {
  const auto wall = Material::Load("Course/Wall"), rung = Material::Load("Basic/White");
  int n = 0;
  for (const Block& b : Blocks()) {
    const std::string id = std::to_string(n++);
    const float depth = b.z1 - b.z0;
    Slab(world, parent, "Block" + id, {0, b.height * 0.5f, (b.z0 + b.z1) * 0.5f}, {s.width, b.height, depth},
         Quat::identity, wall, ground);
    // One climb per lane across the track, each drawing its racers to its own line.
    const float lane = s.width / static_cast<float>(LadderLanes().size());
    for (float x : LadderLanes()) {
      const std::string at = id + "_" + std::to_string(static_cast<int>(x));
      if (b.ladder) {
        // The ladder: rails and rungs on the face (seen, not stood on), the volume at its foot.
        GameObject* ladder = world.CreateObject("Ladder" + at, parent);
        ladder->transform().SetPosition({x, 0, b.z0 - 0.06f});
        for (float side : {-0.35f, 0.35f}) {
          GameObject* railPart = world.CreateObject("Rail", &ladder->transform());
          railPart->transform().SetLocalPosition({side, b.height * 0.5f, 0});
          auto* mr = railPart->AddComponent<MeshRenderer>();
          mr->mesh = Mesh::Box({0.08f, b.height + 0.3f, 0.08f});
          mr->SetSharedMaterial(rung);
        }
        for (float y = 0.3f; y < b.height; y += 0.4f) {
          GameObject* step = world.CreateObject("Rung", &ladder->transform());
          step->transform().SetLocalPosition({0, y, 0});
          auto* mr = step->AddComponent<MeshRenderer>();
          mr->mesh = Mesh::Box({0.7f, 0.06f, 0.06f});
          mr->SetSharedMaterial(rung);
        }
        ClimbVolume(world, parent, "LadderFoot" + at, {x, 1, b.z0 - 1.0f}, {lane, 2, 1.6f}, ClimbType::Ladder,
                    {x, 0, b.z0 - 0.45f});
        // Over the top once the head is past the edge: onto the wall, a step in from its face.
        GameObject* top = ClimbVolume(world, parent, "LadderTop" + at, {x, b.height + 1.1f, b.z0 - 0.5f},
                                      {lane, 0.6f, 1.4f}, ClimbType::Top, {x, b.height, b.z0 + 0.8f});
        top->AddComponent<ClimberTop>();
      } else {
        // Only a top: a racer running into the step is lifted over it.
        GameObject* top = ClimbVolume(world, parent, "StepTop" + at, {x, 1, b.z0 - 0.9f}, {lane, 2, 1.2f},
                                      ClimbType::Top, {x, b.height, b.z0 + 0.6f});
        top->AddComponent<ClimberTop>();
      }
    }
  }
}

void RaceCourse::BuildBotMarkers(World& world, Transform* parent, const RaceCourseSettings& s) {
  // Before each gap, two jump markers: the first where a bot at any rating that jumps at once or
  // after its longest wait still clears the gap, the second at the edge for a bot whose jump was
  // not ready at the first one (a jump in the air helps too).
  const auto& pieces = Pieces();
  int g = 0;
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    const float edge = pieces[i].z1, far = pieces[i + 1].z0;
    if (far - edge < 0.5f) continue;
    GameObject* group = world.CreateObject("BotJumpsGap" + std::to_string(g++), parent);
    group->AddComponent<BotColliderGroup>()->groupType = BotColliderGroupType::Jump;
    Transform* gp = &group->transform();
    const float gap = far - edge;
    Marker(world, gp, "Jump0", {0, 1, edge - 8.5f + gap * 0.25f}, {s.width, 2, 0.6f}, BotColliderType::Jump);
    Marker(world, gp, "Jump1", {0, 1, edge - 2.5f}, {s.width, 2, 0.6f}, BotColliderType::Jump);
  }
  // Along both rails, a lane that steers a bot back towards the middle while it is in it.
  const float zMin = pieces.front().z0, zMax = pieces.back().z1, side = s.width * 0.5f - 2.25f;
  Marker(world, parent, "BotSteerOffLeftRail", {-side, 1, (zMin + zMax) * 0.5f}, {3, 2, zMax - zMin},
         BotColliderType::TurnRight);
  Marker(world, parent, "BotSteerOffRightRail", {side, 1, (zMin + zMax) * 0.5f}, {3, 2, zMax - zMin},
         BotColliderType::TurnLeft);
}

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
      {255, 340, 0, 0},  // after the second gap; finish line at z 300, room to stop past it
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
    // A climbed block stands on a flat piece: its top is the floor there.
    for (const Block& b : Blocks())
      if (z >= b.z0 && z <= b.z1) y += b.height;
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

  BuildClimbs(world, parent, s, ground);
  BuildBotMarkers(world, parent, s);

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
