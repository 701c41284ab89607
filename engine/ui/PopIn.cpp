/*
 * Play stamps the unscaled time, and Update turns the time since then into a scale through ScaleAt
 * until the pop ends and startedAt_ returns to -1.
 */
#include "engine/ui/PopIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace rr {

void PopIn::OnEnable() {
  text_ = GetComponent<Text>();
  // Without this the first Update would take the existing text for a change.
  if (text_) lastText_ = text_->text;
  Play();
}

void PopIn::Play() {
  startedAt_ = Time::unscaledTime;
  transform().SetLocalScale(Vector3(ScaleAt(0)));
}

float PopIn::ScaleAt(float t) const {
  if (duration <= 0 || t >= duration) return 1;
  const float u = Mathf::Clamp01(t / duration), peak = 0.6f;
  // Ease out to the overshoot, then ease back to rest.
  if (u < peak) {
    const float a = u / peak;
    return fromScale + (overshoot - fromScale) * (1 - (1 - a) * (1 - a));
  }
  // Smoothstep down to 1: by default t = 0.2 gives b = 0.5 and scale 1.025.
  const float b = (u - peak) / (1 - peak);
  return overshoot + (1 - overshoot) * b * b * (3 - 2 * b);
}

void PopIn::Update() {
  if (onTextChange && text_ && text_->text != lastText_) {
    lastText_ = text_->text;
    if (!lastText_.empty()) Play();
  }
  if (startedAt_ < 0) return;
  const float t = static_cast<float>(Time::unscaledTime - startedAt_);
  transform().SetLocalScale(Vector3(ScaleAt(t)));
  if (t >= duration) startedAt_ = -1;
}

}  // namespace rr
