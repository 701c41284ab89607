#pragma once
// A named object in a scene: a transform, a tag, a layer, an active flag and components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace rr {

class World;

// Builds the hook mask without an instance. The type of &T::Update names the class that declares
// the member: a T that merely inherits it gives void (Component::*)(), while an override in T or
// in a base between them names another class and sets the bit. Overriding Update and OnTriggerExit
// yields kHookUpdate | kHookTrigger, which is 1 + 8 = 9. An override must be public and not
// overloaded, or the expression does not compile.
template <class T>
constexpr unsigned HookMaskOf() {
  unsigned m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
                !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>)
    m |= kHookTrigger;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(Collision&)>) m |= kHookCollision;
  return m;
}

class GameObject;

// An object's tag, read and written like a string. A write tells the object's world, which keeps
// its tagged objects by tag: racers and cameras look each other up by tag several times a second
// among the thousands of pieces of a course.
class Tag {
 public:
  static constexpr const char* kUntagged = "Untagged";
  explicit Tag(GameObject* owner) : owner_(owner) {}
  Tag(const Tag&) = delete;
  Tag& operator=(const Tag& other) { return *this = other.value_; }
  Tag& operator=(std::string value);
  Tag& operator=(const char* value) { return *this = std::string(value); }
  operator const std::string&() const { return value_; }
  const std::string& str() const { return value_; }
  friend bool operator==(const Tag& a, const std::string& b) { return a.value_ == b; }
  friend bool operator==(const Tag& a, const char* b) { return a.value_ == b; }

 private:
  GameObject* owner_;
  std::string value_ = kUntagged;
};

class GameObject : public Object {
 public:
  GameObject(World* world, std::string name);
  ~GameObject() override;

  std::string name;
  Tag tag{this};
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }

  // The object's own setting, which may be true while a parent keeps the object inactive.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool CompareTag(const std::string& t) const { return tag == t; }

  // Kept when the scene changes (only for root objects, as the world moves it to the top).
  void DontDestroyOnLoad() { survivesSceneChange_ = true; }
  bool survivesSceneChange() const { return survivesSceneChange_; }
  bool destroyed() const { return destroyed_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), std::type_index(typeid(T)), HookMaskOf<T>());
    return raw;
  }
  // By registered type name (scene loading); null if the name is unknown.
  Component* AddComponent(const std::string& typeName);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = As<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, parents first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (auto* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  Component* GetComponentByName(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added or freed: whoever keeps something per component (the
  // networking's list of what streams state) knows by it when to look again.
  uint32_t componentsVersion() const { return componentsVersion_; }

  // Finders over the current world (active objects only, as game code expects).
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class World;
  friend class Transform;
  friend class Tag;
  // The component as a T, or null. Game code asks for components many times a frame, and a
  // dynamic_cast that fails compares type names all the way up the hierarchy: whether a concrete
  // type is a T is asked once per pair of types and kept by the concrete type's slot.
  // (World's searches by type ask the same two questions of its per-type lists.)
  template <class T>
  static T* As(Component* c) {
    return IsA<T>(c) ? Cast<T>(c) : nullptr;
  }
  // Whether the component's concrete type is a T, kept per concrete type slot.
  template <class T>
  static bool IsA(Component* c) {
    static std::vector<signed char> known;  // per slot: -1 not asked yet, else whether it is a T
    const std::size_t slot = c->typeSlot_;
    if (slot >= known.size()) known.resize(slot + 1, -1);
    if (known[slot] < 0) known[slot] = dynamic_cast<T*>(c) != nullptr;
    return known[slot] != 0;
  }
  // A component whose concrete type is known to be a T, as a T.
  template <class T>
  static T* Cast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);  // an interface beside Component
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = As<T>(c.get())) out.push_back(t);
    for (Transform* ch : transform_.children())
      ch->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c, std::type_index type, unsigned hooks);
  void ParentChanged();
  void UpdateActiveInHierarchy();

  World* world_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t componentsVersion_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survivesSceneChange_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  bool holdsDestroyed_ = false;  // a destroyed component waits in components_ to be freed
  std::uint64_t number_ = 0;     // creation order in its world (World keeps objects in that order)
};

// Defined down here because it needs the complete GameObject, which Component.h only
// forward-declares.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace rr
