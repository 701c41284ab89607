/*
 * Keeps one program-wide table of behaviour factories by name, which Register fills and Create
 * uses to make a new instance per call.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include <map>

namespace rr {

namespace {
std::map<std::string, StateMachineBehaviour::Factory>& Factories() {
  // Built on first use, so registering during static initialisation works.
  static std::map<std::string, StateMachineBehaviour::Factory> f;
  return f;
}
}  // namespace

void StateMachineBehaviour::Register(const std::string& name, Factory factory) { Factories()[name] = std::move(factory); }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(const std::string& name) {
  auto it = Factories().find(name);
  return it == Factories().end() ? nullptr : it->second();
}

}  // namespace rr
