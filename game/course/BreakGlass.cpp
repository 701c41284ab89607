/*
 * Shatters a glass panel once, when a racer's trigger touches it or, where enabled, when a press
 * hits it. Both paths end in BreakIt, which spawns the shattered copy and the sound object from
 * templates, plays the particle effect and destroys the panel. The broken_ flag is set before any
 * of that, so a further call does nothing.
 */
#include "game/course/BreakGlass.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/PlayerMovement.h"
#include "game/common/Effects.h"

namespace rr {

namespace {
constexpr float kClickReach = 200;  // m
}  // namespace

void BreakGlass::Update() {
  if (BreakByClick && !broken_ && PressedOn()) BreakIt();
}

bool BreakGlass::PressedOn() const {
  std::vector<Vector2> presses;
  if (Input::GetMouseButtonDown(MouseButton::Left)) presses.push_back(Input::mousePosition());
  for (const Touch& t : Input::touches())
    if (t.pressedThisFrame) presses.push_back(t.position);
  if (presses.empty()) return false;
  Camera* camera = Camera::main();
  if (!camera) return false;
  const Vector2 screen = Input::screenSize();
  for (const Vector2& p : presses) {
    // In a window 720 px high, a press at y = 100 becomes 620 for the camera.
    Vector3 origin, direction;
    // Input counts from the top of the window, the camera from the bottom.
    camera->ScreenPointToRay({p.x, screen.y - p.y}, screen.x, screen.y, origin, direction);
    RaycastHit hit;
    if (Physics::Raycast(origin, direction, kClickReach, Physics::kAllLayers, &hit, true) && hit.collider &&
        hit.collider->transform().IsChildOf(&transform()))
      return true;
  }
  return false;
}

void BreakGlass::OnTriggerEnter(Collider& other) {
  if (!other.isTrigger || !other.gameObject().CompareTag("Player")) return;
  auto* racer = other.gameObject().GetComponent<PlayerMovement>();
  if (!racer) return;
  // For a second racer in the same step BreakIt returns at once, but GlassFall still runs, so both
  // stumble.
  BreakIt();
  racer->GlassFall();
}

void BreakGlass::BreakIt() {
  if (broken_) return;
  broken_ = true;
  const Vector3 at = transform().position();
  const Quaternion rotation = transform().rotation();
  // Without a template only the shards are missing: the sound, the effect and the removal below
  // still happen.
  if (BrokenGlassGO.empty()) {
    spdlog::error("glass '{}' has no shattered version", gameObject().name);
  } else {
    const std::string& shattered =
        BrokenGlassGO[static_cast<size_t>(Random::Range(0, static_cast<int>(BrokenGlassGO.size()) - 1))];
    BrokenGlassInstance = Instantiate(shattered, at, rotation);
  }
  if (BrokenGlassInstance) {
    // The copy is not created under the panel's parent, so it has to be given the panel's world
    // scale rather than its local one.
    BrokenGlassInstance->transform().SetLocalScale(transform().lossyScale());
    // Only direct children count as shards. The renderer may sit deeper inside a shard, but the
    // body must be on the shard itself to get the mass.
    for (Transform* shard : BrokenGlassInstance->transform().children()) {
      GameObject& s = shard->gameObject();
      if (auto* look = s.GetComponentInChildren<MeshRenderer>(); look && ShardMaterial) look->SetSharedMaterial(ShardMaterial);
      if (auto* body = s.GetComponent<Rigidbody>()) body->mass = ShardMass;
    }
    if (ShardsLifetime > 0) Destroy(BrokenGlassInstance, ShardsLifetime);
  }
  if (BreakSound && !SoundEmitter.empty())
    if (GameObject* sound = Instantiate(SoundEmitter, at, rotation)) Destroy(sound, SoundEmitterLifetime);
  Effects::Play(Effects::kGlassBreak, at, rotation);
  Destroy(&gameObject());
}

}  // namespace rr
