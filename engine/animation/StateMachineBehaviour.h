#pragma once
// Game code hooked onto controller states. A controller names behaviour types on its states
// ("behaviours": ["PunchBehaviour"]); each animator makes its own instances from the factory:
//
//   StateMachineBehaviour::Register<PunchBehaviour>("PunchBehaviour");
#include <functional>
#include <memory>
#include <string>

namespace rr {

class Animator;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  // The state became the current one (a cross-fade into it starts).
  virtual void OnStateEnter(Animator&, int /*layer*/) {}
  // The state has been left: the cross-fade out of it ended, or it was cut short.
  virtual void OnStateExit(Animator&, int /*layer*/) {}
  // Every animator update while the state is current.
  virtual void OnStateUpdate(Animator&, int /*layer*/) {}

  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
  static void Register(const std::string& name, Factory factory);
  template <class T>
  static void Register(const std::string& name) {
    Register(name, [] { return std::make_unique<T>(); });
  }
  // Null when no behaviour of that name is registered.
  static std::unique_ptr<StateMachineBehaviour> Create(const std::string& name);
};

}  // namespace rr
