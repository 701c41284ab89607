/*
 * Builds a demo runner from capsules and a sphere hung on a humanoid rig, and can render the scene
 * it belongs to into an image. RegisterShowcaseScene hands BuildRunner to the scene loader, and
 * has to be called before RunShowcaseScreenshot for the runner to be in the picture. The
 * screenshot run creates its own world, adds rendering before the UI, loads the scene and ticks it
 * at a fixed step.
 */
#include "engine/ui/ShowcaseScene.h"

#include <spdlog/spdlog.h>

#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/animation/RigBuilder.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldLabel.h"

namespace rr {

namespace {

// A limb from a bone's parent to the bone, as a capsule hung on the parent so it moves with it.
void AddLimb(World& world, Transform& parent, const Vector3& offset, const char* material, float thickness) {
  float len = glm::length(offset);
  // Skips bones that sit almost on their parent, which also keeps the division below away from
  // zero.
  if (len < 0.02f) return;
  auto* g = world.CreateObject("Limb", &parent);
  g->transform().SetLocalPosition(offset * 0.5f);
  Vector3 dir = offset / len;
  // Turns the capsule's y axis onto dir. Straight up needs no turn, and straight down has no
  // usable cross product with up, so it gets a half turn about right. For dir = (1, 0, 0) the
  // angle is acos(0) = 90 degrees.
  Quaternion q = Quat::identity;
  if (dir.y < -0.999f) q = Quat::AngleAxis(180, Vec3::right);
  else if (dir.y < 0.999f) q = Quat::AngleAxis(std::acos(dir.y) * Mathf::Rad2Deg, Vec::Normalized(glm::cross(Vec3::up, dir)));
  g->transform().SetLocalRotation(q);
  g->transform().SetLocalScale({thickness, len * 0.5f + thickness * 0.5f, thickness});
  auto* r = g->AddComponent<MeshRenderer>();
  r->SetMesh("Capsule");
  r->SetMaterial(material);
}

void BuildRunner(World& world) {
  GameObject* anchor = world.Find("RunnerSpot");
  auto* root = world.CreateObject("Runner");
  // A scene with no RunnerSpot still gets its runner, just without a parent.
  if (anchor) root->transform().SetParent(&anchor->transform(), false);
  Rig* rig = RigBuilder::Build(world, &root->transform());
  for (const std::string& bone : HumanoidBone::All()) {
    const std::string& parentName = RigBuilder::ParentOf(bone);
    // The rig's root has no parent bone, so there is no limb to draw.
    if (parentName.empty()) continue;
    Transform* parent = rig->FindBone(parentName);
    if (!parent) continue;
    // Parts of the bone's name choose the look; names that match neither test count as torso.
    bool arm = bone.find("Arm") != std::string::npos || bone.find("Hand") != std::string::npos;
    bool leg = bone.find("Leg") != std::string::npos || bone.find("Foot") != std::string::npos;
    AddLimb(world, *parent, RigBuilder::RestOffset(bone), arm ? "Basic/Skin" : leg ? "Basic/Blue" : "Basic/Orange",
            leg ? 0.16f : 0.13f);
  }
  if (Transform* head = rig->FindBone(HumanoidBone::kHead)) {
    auto* h = world.CreateObject("HeadMesh", head);
    h->transform().SetLocalPosition({0, 0.12f, 0});
    h->transform().SetLocalScale(Vector3(0.26f));
    auto* r = h->AddComponent<MeshRenderer>();
    r->SetMesh("Sphere");
    r->SetMaterial("Basic/Skin");
  }
  // The racer's own controller, held in its running state.
  auto* animator = root->AddComponent<Animator>();
  animator->SetController("Racer");
  animator->SetBool("Run", true);
  animator->SetFloat("Vertical", 1);
  auto* label = root->AddComponent<WorldLabel>();
  label->text = "Hobo";
  label->offset = {0, 2.1f, 0};
}

}  // namespace

void RegisterShowcaseScene() { Scenes::RegisterBuilder("Showcase", BuildRunner); }

bool RunShowcaseScreenshot(const std::string& png, float seconds, int width, int height) {
  World world;
  world.MakeCurrent();
  WindowSettings ws;
  ws.width = width;
  ws.height = height;
  ws.vsync = false;
  auto& rs = world.AddSystem<RenderSystem>(world, ws);
  if (!rs.ok()) return false;
  // The real mouse is ignored, so its position cannot change the picture.
  world.AddSystem<UiSystem>(world).SetPointerFromInput(false);
  if (!SceneLoader::LoadScene(world, "Showcase")) return false;
  const float dt = 1.f / 30;
  // The default 1.5 seconds gives about 45 ticks.
  for (float t = 0; t < seconds; t += dt) world.Tick(dt);
  rs.RequestScreenshot(png);
  world.Tick(dt);
  // The extra tick above is what serves the request; one still pending after it counts as a
  // failure.
  return !rs.screenshotPending();
}

}  // namespace rr
