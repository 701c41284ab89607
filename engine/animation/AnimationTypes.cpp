#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/core/Registry.h"

namespace rr {

void RegisterAnimationTypes() {
  // Animators evaluate after the game's own Update (it sets their parameters), so the pose of a
  // frame already shows that frame's decisions.
  Registry::Register<Animator>("Animator")
      .Order(100)
      .Field("controller", &Animator::controllerName)
      .Field("avatar", &Animator::avatarName)
      .Field("speed", &Animator::speed)
      .Method("SetTrigger", &Animator::SetTriggerByName)
      .Method("SetBoolTrue", &Animator::SetBoolTrue)
      .Method("SetBoolFalse", &Animator::SetBoolFalse)
      .Method("Play", &Animator::PlayState);
  Registry::Register<Animation>("Animation")
      .Order(100)
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("speed", &Animation::speed)
      .FieldFn("clips", [](Animation& a, const Json& j, const FieldContext&) { a.SetClipsFromJson(j); })
      .Method("Play", &Animation::PlayClip)
      .Method("Stop", &Animation::Stop);
  Registry::Register<Rig>("Rig").Field("height", &Rig::height);
}

}  // namespace rr
