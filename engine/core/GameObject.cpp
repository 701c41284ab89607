/*
 * Implements how an object gains components, changes its tag and switches on or off, keeping its
 * World informed at each step. Activity is cached per object in activeInHierarchy_ and pushed down
 * the tree by UpdateActiveInHierarchy, which both SetActive and ParentChanged use.
 */
#include "engine/core/GameObject.h"

#include <spdlog/spdlog.h>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace rr {

GameObject::GameObject(World* world, std::string n) : name(std::move(n)), world_(world), transform_(this) {}

GameObject::~GameObject() = default;

Tag& Tag::operator=(std::string value) {
  // Retag needs the old and the new tag together, so it runs before value_ is overwritten.
  if (value == value_) return *this;
  // A destroyed object is out of its world's lists for good, whatever it is called now.
  if (World* w = owner_->world_; w && !owner_->destroyed_) w->Retag(*owner_, value_, value);
  value_ = std::move(value);
  return *this;
}

// The links, hooks and order are filled in before ComponentAttached, so the world receives a
// component that is ready to use. A type missing from the registry still attaches, but keeps a
// null type_ and order 0.
void GameObject::Attach(std::unique_ptr<Component> c, std::type_index type, unsigned hooks) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->transform_ = &transform_;
  raw->hooks_ = hooks;
  if (const TypeInfo* info = Registry::Find(type)) {
    raw->type_ = info;
    raw->order_ = info->order;
  }
  components_.push_back(std::move(c));
  ++componentsVersion_;
  world_->ComponentAttached(raw, type);
}

Component* GameObject::AddComponent(const std::string& typeName) {
  const TypeInfo* info = Registry::Find(typeName);
  if (!info || !info->factory) {
    spdlog::error("unknown component type '{}' on '{}'", typeName, name);
    return nullptr;
  }
  auto c = info->factory();
  Component* raw = c.get();
  Attach(std::move(c), info->type, info->hooks);
  return raw;
}

Component* GameObject::GetComponentByName(const std::string& typeName) const {
  for (auto& c : components_)
    if (!c->destroyed_ && c->type_ && c->type_->name == typeName) return c.get();
  return nullptr;
}

// A child switched on under an inactive parent changes only its own flag until the parent becomes
// active.
void GameObject::SetActive(bool on) {
  if (activeSelf_ == on || destroyed_) return;
  activeSelf_ = on;
  UpdateActiveInHierarchy();
}

void GameObject::ParentChanged() { UpdateActiveInHierarchy(); }

void GameObject::UpdateActiveInHierarchy() {
  Transform* p = transform_.parent();
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  // Stops the descent where nothing changed: a child that is itself switched off stays inactive
  // whatever its parent does, and its subtree needs no visit.
  if (now == activeInHierarchy_) return;
  // Stored before the hooks and the recursion, since the children read their parent's flag.
  activeInHierarchy_ = now;
  // Components of this object first, then the children (parents first, as a scene reads).
  std::vector<Component*> comps;
  // Works on a copy, because hooks may add components and so reallocate components_ during the
  // loop.
  for (auto& c : components_)
    if (!c->destroyed_) comps.push_back(c.get());
  if (now) {
    if (world_->loading_ > 0) {
      // Awake waits for the end of the load; EndLoad activates what is active then.
    } else {
      for (Component* c : comps) world_->ActivateComponent(c);
    }
  } else {
    for (Component* c : comps) world_->DeactivateComponent(c, true);
  }
  // Copied for the same reason: a hook may reparent or add children.
  std::vector<Transform*> children = transform_.children();
  for (Transform* ch : children) ch->gameObject().UpdateActiveInHierarchy();
}

// These finders need a current world, as the pointer is used unchecked.
GameObject* GameObject::Find(const std::string& name) { return World::Current()->Find(name); }
GameObject* GameObject::FindWithTag(const std::string& tag) { return World::Current()->FindWithTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  return World::Current()->FindGameObjectsWithTag(tag);
}

}  // namespace rr
