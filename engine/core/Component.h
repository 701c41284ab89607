#pragma once
// A behaviour attached to a GameObject. The world calls its hooks:
//   Awake (on creation, or first activation) → OnEnable → Start (once, before the first Update)
//   → FixedUpdate / Update / LateUpdate each step and frame → OnDisable → OnDestroy.
// Trigger and collision calls come from the physics module; pause from the application.
#include <cstddef>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace rr {

class GameObject;
class World;
class Collider;
struct Collision;
struct TypeInfo;
struct Arg;

// Which hooks a component type overrides, so the world only dispatches those (and the physics
// only reports contacts to those who hear them).
enum HookBits : unsigned {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookTrigger = 1u << 3,    // any of OnTriggerEnter, OnTriggerStay, OnTriggerExit
  kHookCollision = 1u << 4,  // OnCollisionEnter
  kFrameHooks = kHookUpdate | kHookFixedUpdate | kHookLateUpdate,
};

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return *transform_; }
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Timed routines; stopped when the component is destroyed or its object deactivated.
  using RoutineId = unsigned long long;
  RoutineId StartCoroutine(Routine r);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Calls a registered method by name after a delay (seconds, scaled time). Not touched by
  // StopAllCoroutines; cancelled on destroy.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;

  // Calls a method registered for this component's type; false if it has none by that name.
  bool CallMethod(const std::string& method, const std::vector<Arg>& args);
  bool CallMethod(const std::string& method);

  template <class T>
  T* GetComponent() const;

  const TypeInfo* type() const { return type_; }
  unsigned hooks() const { return hooks_; }  // HookBits of this component's type
  const std::string& typeName() const;
  bool destroyed() const { return destroyed_; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, kept here so that asking for it is no call
  const TypeInfo* type_ = nullptr;
  std::type_index concreteType_ = typeid(void);
  std::size_t typeSlot_ = 0;  // World::TypeSlot of the concrete type, set when attached
  unsigned hooks_ = 0;
  int order_ = 0;
  unsigned long long seq_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
};

}  // namespace rr
