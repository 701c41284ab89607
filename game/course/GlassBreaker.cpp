/*
 * Judges a glass hit by the collision's relative speed, but slows the body from the velocity
 * sampled in FixedUpdate, not the one it has during the callback.
 */
#include "game/course/GlassBreaker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/course/BreakGlass.h"

namespace rr {

void GlassBreaker::Awake() { body_ = GetComponent<Rigidbody>(); }

void GlassBreaker::FixedUpdate() {
  if (body_) vel = body_->velocity();
}

void GlassBreaker::OnCollisionEnter(Collision& collision) {
  auto* panel = collision.gameObject ? collision.gameObject->GetComponent<BreakGlass>() : nullptr;
  if (!panel) return;
  g = panel;
  // Slowed by the panel whether or not it gives way.
  if (body_) body_->SetVelocity(vel * g->SlowdownCoefficient);
  const float hit = glm::length(collision.relativeVelocity);
  const float mass = body_ ? body_->mass : 0.f;
  // Limits are inclusive: a mass of 2 hitting at 5 gives 10 and meets a BreakImpulse of 10.
  // Without a body the mass counts as 0.
  if ((g->BreakByVelocity && hit >= g->BreakVelocity) || (g->BreakByImpulse && hit * mass >= g->BreakImpulse))
    g->BreakIt();
}

}  // namespace rr
