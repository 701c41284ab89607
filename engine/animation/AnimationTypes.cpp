/*
 * Makes the animation components known to the Registry: each gets a name, the fields and methods
 * that can be reached by name, and, for Animator and Animation, an update order and the fields
 * that refer to assets.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipLibrary.h"
#include "engine/animation/Rig.h"
#include "engine/core/Registry.h"

namespace rr {

void RegisterAnimationTypes() {
  // The kind given here is the one the Asset calls below refer to. A name resolves if the real
  // loader returns something for it, so checking a controller also parses it.
  Registry::SetAssetResolver("controller", [](const std::string& n) { return AnimatorController::Load(n) != nullptr; });
  Registry::SetAssetResolver("animation clip", [](const std::string& n) { return ClipLibrary::Find(n) != nullptr; });
  // Animators evaluate after the game's own Update (it sets their parameters), so the pose of a
  // frame already shows that frame's decisions.
  Registry::Register<Animator>("Animator")
      .Order(100)
      .Field("controller", &Animator::controllerName)
      .Asset("controller", "controller")
      .Field("avatar", &Animator::avatarName)
      .Field("speed", &Animator::speed)
      .Method("SetTrigger", &Animator::SetTriggerByName)
      .Method("SetBoolTrue", &Animator::SetBoolTrue)
      .Method("SetBoolFalse", &Animator::SetBoolFalse)
      .Method("Play", &Animator::PlayState);
  // The clip list is handed over as raw JSON for SetClipsFromJson to read, while the other fields
  // bind straight to members.
  Registry::Register<Animation>("Animation")
      .Order(100)
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("speed", &Animation::speed)
      .FieldFn("clips", [](Animation& a, const Json& j, const FieldContext&) { a.SetClipsFromJson(j); })
      .Asset("clip", "animation clip")
      .Asset("clips", "animation clip")
      .Method("Play", &Animation::PlayClip)
      .Method("Stop", &Animation::Stop);
  Registry::Register<Rig>("Rig").Field("height", &Rig::height);
}

}  // namespace rr
