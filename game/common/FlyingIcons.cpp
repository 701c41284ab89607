/*
 * Animates a batch of UI icons from a start point to a target. Launch creates the icons and
 * records a start, a scatter point and a delay for each; Update then moves them by one shared
 * clock, first out to the scatter point, then along a curve to wherever the target's centre is at
 * that moment. Launch must come before the first Update, because an Update that finds no icon in
 * flight destroys the object.
 */
#include "game/common/FlyingIcons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopIn.h"
#include "engine/ui/RectTransform.h"

namespace rr {

namespace {
// Smoothstep: the slope is zero at 0 and 1, so the flight starts and ends gently; 0.25 gives about
// 0.156.
float EaseInOut(float t) { return t * t * (3 - 2 * t); }
}  // namespace

void FlyingIcons::Launch(const Vector2& from, RectTransform& target, int count, const std::string& sprite, float k) {
  target_ = &target.gameObject();
  k_ = k > 0 ? k : 1;
  // This object stretches over its canvas with a bottom-left pivot, so canvas units from its
  // lower left are UI px / k.
  for (int i = 0; i < count; ++i) {
    GameObject* g = world().CreateObject("Icon", &transform());
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {iconSize, iconSize};
    auto* img = g->AddComponent<Image>();
    img->SetSprite(sprite);
    img->raycastTarget = false;
    img->preserveAspect = true;
    const float a = Random::Range(0.f, 2 * Mathf::PI), r = scatter * Random::Range(0.4f, 1.f);
    const Vector2 start = from / k_;
    // Icon i waits i times stagger: at 0.07 s the fourth sets off after 0.21 s.
    icons_.push_back({g, start, start + Vector2(std::cos(a), std::sin(a)) * r, stagger * float(i)});
    rt->anchoredPosition = start;
    g->transform().SetLocalScale(Vector3(0.3f));
  }
}

int FlyingIcons::inFlight() const {
  int n = 0;
  for (auto& i : icons_) n += i.arrived ? 0 : 1;
  return n;
}

void FlyingIcons::Update() {
  time_ += Time::unscaledDeltaTime;
  RectTransform* target = target_ ? target_->GetComponent<RectTransform>() : nullptr;
  const Vector2 end = target ? target->rect().center() / k_ : Vector2(0);
  constexpr float kBurst = 0.22f;  // s of the scatter before the flight
  for (Icon& icon : icons_) {
    GameObject* g = icon.object.get();
    if (icon.arrived || !g) continue;
    auto* rt = g->GetComponent<RectTransform>();
    // Negative while the icon waits its turn; the clamp below makes that 0, so it sits at its
    // start at scale 0.3.
    const float t = time_ - icon.delay;
    if (t < kBurst) {
      const float u = 1 - (1 - Mathf::Clamp01(t / kBurst)) * (1 - Mathf::Clamp01(t / kBurst));
      rt->anchoredPosition = icon.start + (icon.scatterTo - icon.start) * u;
      g->transform().SetLocalScale(Vector3(0.3f + 0.8f * u));
      continue;
    }
    const float f = Mathf::Clamp01((t - kBurst) / flightTime), e = EaseInOut(f);
    // A sideways bow on the way makes the flight read as thrown rather than slid.
    const Vector2 d = end - icon.scatterTo;
    // The sine is 0 at both ends, so the bow moves neither the scatter point nor the landing;
    // halfway it reaches 18% of the distance.
    const Vector2 bow = Vector2(-d.y, d.x) * 0.18f * std::sin(f * Mathf::PI);
    rt->anchoredPosition = icon.scatterTo + d * e + bow;
    g->transform().SetLocalScale(Vector3(1.1f - 0.5f * e));
    if (f >= 1) {
      icon.arrived = true;
      Destroy(g);
      if (onArrive) onArrive();
      if (target)
        if (auto* pop = target->gameObject().GetComponent<PopIn>()) pop->Play();
    }
  }
  if (inFlight() == 0) Destroy(&gameObject());
}

}  // namespace rr
