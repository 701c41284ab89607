#pragma once
// The game's effects in one place: each moment that gives feedback has a call here, so the race,
// the characters and the menu play "a punch landed" without spelling emitter names or knowing
// how particles work. The particle looks themselves are data in assets/effects/.
//
//   Effects::Play("PickupSparkle", position);       // any effect by name, at a point
//   Effects::PlayOn("KnockDownStars", racer, {0, 2, 0});  // riding on an object, gone with it
//   Effects::KnockDown(racer, isLocalRacer);         // stars, and a camera jolt for the player
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace rr {

class GameObject;
class ParticleSystem;
class RectTransform;

class Effects {
 public:
  // Effect names (assets/effects/NAME.json).
  static constexpr const char* kLandingDust = "LandingDust";
  static constexpr const char* kKnockDownStars = "KnockDownStars";
  static constexpr const char* kPunchBurst = "PunchBurst";
  static constexpr const char* kPickupSparkle = "PickupSparkle";
  static constexpr const char* kFallSplash = "FallSplash";
  static constexpr const char* kRespawnPuff = "RespawnPuff";
  static constexpr const char* kFinishConfetti = "FinishConfetti";
  static constexpr const char* kFireworks = "Fireworks";
  static constexpr const char* kCoinBurst = "CoinBurst";
  static constexpr const char* kGlassBreak = "GlassBreak";
  static constexpr const char* kCannonShot = "CannonShot";

  // A one-shot effect at a world point, on an object of its own that removes itself when the
  // effect has faded. Null when there is no current world or no such effect.
  static ParticleSystem* Play(const std::string& effect, const Vector3& position,
                              const Quaternion& rotation = Quaternion(1, 0, 0, 0));
  // An effect on a child of `target` at `localOffset`: it follows the object and is removed
  // with it (or when it has faded).
  static ParticleSystem* PlayOn(const std::string& effect, GameObject& target, const Vector3& localOffset = {0, 0, 0});

  // The moments.
  static void LandingDust(const Vector3& feet);
  // Stars circling over the racer's head; the player's own racer also jolts the camera.
  static void KnockDown(GameObject& racer, bool localRacer);
  // Where a punch lands, facing along the punch.
  static void PunchBurst(const Vector3& at, const Vector3& direction);
  static void PickupSparkle(const Vector3& at);
  // Where a racer went into a fall zone, and where it comes back.
  static void FallSplash(const Vector3& at);
  static void RespawnPuff(const Vector3& at);
  static void FinishConfetti(const Vector3& at);
  static void Fireworks(const Vector3& at);
  // A short jolt of the race camera, fading out.
  static void ShakeCamera(float strength = 0.35f, float seconds = 0.35f);
  // Coin icons burst from `fromScreen` (UI px from the lower left) and fly into `counter`,
  // one after another; `onArrive` runs as each lands (count the shown total up there) and the
  // counter pops. Needs the counter on a screen canvas; does nothing otherwise.
  static void CoinsToCounter(const Vector2& fromScreen, RectTransform& counter, int coins,
                             std::function<void()> onArrive = {}, const std::string& sprite = "Images/coin");
};

}  // namespace rr
