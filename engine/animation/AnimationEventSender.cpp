/*
 * Calls the method an event names on the target's components, working from a snapshot of
 * references, and for a batch goes event by event while the target still lives.
 */
#include "engine/animation/AnimationEventSender.h"

#include <set>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"

namespace rr {

int AnimationEventSender::Send(GameObject& target, const AnimationEvent& event) {
  // A receiver may add or remove components; walk a snapshot and skip the dead.
  std::vector<Ref<Component>> receivers;
  for (auto& c : target.components()) receivers.emplace_back(c.get());
  int delivered = 0;
  for (auto& ref : receivers) {
    Component* c = ref.get();
    if (!c || c->destroyed() || !c->type()) continue;
    auto arity = c->type()->methodArity.find(event.function);
    if (arity == c->type()->methodArity.end()) continue;
    std::vector<Arg> args;
    // The argument goes only to a method that takes one; for a method without parameters it is
    // dropped and the call is still made.
    if (arity->second > 0 && event.argument) args.push_back(*event.argument);
    if (c->CallMethod(event.function, args)) ++delivered;
    else spdlog::warn("animation event '{}' on '{}': arguments do not fit {}", event.function, target.name, c->typeName());
  }
  if (delivered == 0) {
    static std::set<std::string> warned;
    if (warned.insert(target.name + "/" + event.function).second)
      spdlog::debug("animation event '{}' on '{}' has no receiver", event.function, target.name);
  }
  return delivered;
}

void AnimationEventSender::SendAll(GameObject& target, const std::vector<AnimationEvent>& events) {
  Ref<GameObject> alive(&target);
  for (auto& e : events) {
    // Checked before each event, since a method called for the previous one may have destroyed the
    // target.
    if (!alive || alive->destroyed()) return;
    Send(target, e);
  }
}

}  // namespace rr
