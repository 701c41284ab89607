#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace rr {

namespace {

enum Kind { kEnter, kStay, kExit };

// Everybody who hears about a contact of `self`: its object's components, and its body's object's
// when the collider sits on a child of the body, that have the hook (the others' are empty).
// Taken up front, as calls may add components. Filled into the caller's list, which one update
// reuses for all its calls.
void Listeners(const Collider& self, unsigned hook, std::vector<Ref<Component>>& out) {
  out.clear();
  auto add = [&](const GameObject& g) {
    for (auto& c : g.components())
      if ((c->hooks() & hook) && !c->destroyed()) out.emplace_back(c.get());
  };
  add(self.gameObject());
  if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject()) add(rb->gameObject());
}

}  // namespace

std::uint64_t ContactTracker::Key(const Collider& a, const Collider& b) {
  std::uint32_t x = a.id_, y = b.id_;
  if (x > y) std::swap(x, y);
  return (std::uint64_t(x) << 32) | y;
}

bool ContactTracker::Live(const Entry& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  return a && b && a->inWorld() && b->inWorld();
}

void ContactTracker::Deliver(const Entry& e, int kind, std::vector<Ref<Component>>& listeners) {
  for (int side = 0; side < 2; ++side) {
    if (!Live(e)) return;
    Collider& self = side == 0 ? *e.a : *e.b;
    Listeners(self, kHookTrigger, listeners);
    for (auto& ref : listeners) {
      if (!Live(e)) return;
      Component* c = ref.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      Collider& other = side == 0 ? *e.b : *e.a;
      if (kind == kEnter) c->OnTriggerEnter(other);
      else if (kind == kStay) c->OnTriggerStay(other);
      else c->OnTriggerExit(other);
    }
  }
}

void ContactTracker::DeliverCollision(const Entry& e, const ContactPair& p, std::vector<Ref<Component>>& listeners) {
  for (int side = 0; side < 2; ++side) {
    if (!Live(e)) return;
    const bool isA = e.a.get() == p.a ? side == 0 : side == 1;
    Collider& self = side == 0 ? *e.a : *e.b;
    Collider& other = side == 0 ? *e.b : *e.a;
    Listeners(self, kHookCollision, listeners);
    for (auto& ref : listeners) {
      if (!Live(e)) return;
      Component* c = ref.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      Collision col;
      col.collider = &other;
      col.gameObject = &other.gameObject();
      col.point = p.point;
      col.normal = isA ? p.normalOnA : -p.normalOnA;
      col.relativeVelocity = isA ? p.velocityB - p.velocityA : p.velocityA - p.velocityB;
      c->OnCollisionEnter(col);
    }
  }
}

void ContactTracker::Update(std::vector<ContactPair>& found) {
  // One entry per pair; the first point found stands for the pair. The lists are the tracker's
  // own, kept from step to step: a step with contacts then allocates nothing. A manifold's points
  // come one after another: only the first of a run of one pair's points is kept for the sort.
  auto& keys = keys_;
  keys.clear();
  for (size_t i = 0; i < found.size(); ++i) {
    const std::uint64_t key = Key(*found[i].a, *found[i].b);
    if (keys.empty() || keys.back().first != key) keys.emplace_back(key, i);
  }
  std::sort(keys.begin(), keys.end());  // by key, then by the order found
  keys.erase(std::unique(keys.begin(), keys.end(), [](auto& x, auto& y) { return x.first == y.first; }), keys.end());

  auto& triggers = nextTriggers_;
  auto& touching = nextTouching_;
  triggers.clear();
  touching.clear();
  // Work out every call before making any, since the calls may change the pair lists. A call
  // names its entry by place: enters and stays in the new trigger list, exits in the old one,
  // collisions in the new touching list. Nothing is taken out of those lists until every call
  // is made (see Forget), so the places hold and no entry is copied.
  auto& triggerCalls = triggerCalls_;
  auto& collisionCalls = collisionCalls_;
  triggerCalls.clear();
  collisionCalls.clear();
  // Last step's lists are sorted by key as the new pairs are: walked side by side, a pair that
  // goes on takes its entry over instead of making its references again (most pairs, most steps).
  size_t oldTrigger = 0, oldTouching = 0;
  for (auto& [key, i] : keys) {
    const ContactPair& p = found[i];
    std::vector<Entry>& old = p.trigger ? triggers_ : touching_;
    size_t& o = p.trigger ? oldTrigger : oldTouching;
    while (o < old.size() && old[o].key < key) ++o;
    const bool was = o < old.size() && old[o].key == key;
    std::vector<Entry>& next = p.trigger ? triggers : touching;
    if (was) {
      next.push_back(std::move(old[o]));
      old[o++].key = kTaken;
    } else {
      // The older collider's side is called first, whatever order Bullet found the pair in.
      const bool aFirst = p.a->id_ < p.b->id_;
      next.push_back(Entry{key, Ref<Collider>(aFirst ? p.a : p.b), Ref<Collider>(aFirst ? p.b : p.a)});
    }
    const auto at = static_cast<std::uint32_t>(next.size() - 1);
    if (p.trigger) triggerCalls.push_back({at, was ? kStay : kEnter});
    else if (!was) collisionCalls.emplace_back(at, i);
  }
  for (size_t i = 0; i < triggers_.size(); ++i)
    if (triggers_[i].key != kTaken) triggerCalls.push_back({static_cast<std::uint32_t>(i), kExit});
  triggers_.swap(triggers);  // `triggers` now holds last step's entries, the exits among them
  touching_.swap(touching);

  delivering_ = true;
  for (const TriggerCall& call : triggerCalls)
    Deliver(call.kind == kExit ? triggers[call.entry] : triggers_[call.entry], call.kind, listeners_);
  for (auto& [at, i] : collisionCalls) DeliverCollision(touching_[at], found[i], listeners_);
  delivering_ = false;
  triggers.clear();
  touching.clear();
  if (forgotten_) {
    forgotten_ = false;
    auto gone = [](const Entry& e) { return e.key == kForgotten; };
    std::erase_if(triggers_, gone);
    std::erase_if(touching_, gone);
  }
}

template <class Which>
void ContactTracker::Drop(Which which) {
  if (!delivering_) {
    std::erase_if(triggers_, which);
    std::erase_if(touching_, which);
    return;
  }
  // A call is under way and later calls name entries by place: mark now, take out once all are made.
  for (auto* list : {&triggers_, &touching_})
    for (Entry& e : *list)
      if (e.key != kForgotten && which(e)) {
        e.key = kForgotten;
        forgotten_ = true;
      }
}

void ContactTracker::Forget(std::uint32_t id) {
  Drop([id](const Entry& e) { return std::uint32_t(e.key >> 32) == id || std::uint32_t(e.key) == id; });
}

void ContactTracker::ForgetPair(const Collider& a, const Collider& b) {
  const std::uint64_t key = Key(a, b);
  Drop([key](const Entry& e) { return e.key == key; });
}

void ContactTracker::Clear() {
  Drop([](const Entry&) { return true; });
}

}  // namespace rr
