/*
 * Forwards a component's timers, routines and activation to its World, which keeps the actual
 * queues, and looks up methods by name in the registered type. Most calls reach the world through
 * gameObject_, so they need a component already attached to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace rr {

World& Component::world() const { return gameObject_->world(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

// The flag changes before the world is told, so hooks see the new state. On an inactive object, or
// before Awake, only the flag is kept.
void Component::SetEnabled(bool on) {
  if (enabled_ == on || destroyed_) return;
  enabled_ = on;
  if (!gameObject_->activeInHierarchy() || !awoken_) return;
  if (on)
    world().ActivateComponent(this);
  else
    world().DeactivateComponent(this, false);  // routines keep running when only disabled
}

Component::RoutineId Component::StartCoroutine(Routine r) { return world().StartRoutine(this, std::move(r)); }
void Component::StopCoroutine(RoutineId id) { world().StopRoutine(this, id); }
void Component::StopAllCoroutines() { world().StopRoutines(this); }

// A rate of 0 marks a single call.
void Component::Invoke(const std::string& method, float delay) { world().AddInvoke(this, method, delay, 0); }
void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
  world().AddInvoke(this, method, delay, rate);
}
void Component::CancelInvoke() { world().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& method) { world().CancelInvokes(this, &method); }
bool Component::IsInvoking(const std::string& method) const { return world().HasInvoke(this, method); }

// Without a registered type there is no method table, so the call returns false.
bool Component::CallMethod(const std::string& method, const std::vector<Arg>& args) {
  if (!type_) return false;
  auto it = type_->methods.find(method);
  if (it == type_->methods.end()) return false;
  return it->second(*this, args);
}

bool Component::CallMethod(const std::string& method) { return CallMethod(method, {}); }

const std::string& Component::typeName() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string unregistered = "(unregistered)";
  return type_ ? type_->name : unregistered;
}

}  // namespace rr
