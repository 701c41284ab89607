#pragma once
// Turns the touching pairs of each step into trigger enter/stay/exit and collision enter calls.
// Knows nothing of Bullet: the scene hands it the pairs it found.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace rr {

class Collider;
class Component;

struct ContactPair {
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool trigger = false;             // either side is a trigger
  Vector3 point{0, 0, 0};           // world
  Vector3 normalOnA{0, 0, 0};       // points from b towards a
  Vector3 velocityA{0, 0, 0};       // bodies' velocities just before the step, m/s
  Vector3 velocityB{0, 0, 0};
};

class ContactTracker {
 public:
  // The pairs touching after this step (duplicates allowed), then the calls they cause.
  void Update(std::vector<ContactPair>& found);
  // A collider left the simulation: its pairs end without any call.
  void Forget(std::uint32_t colliderId);
  void ForgetPair(const Collider& a, const Collider& b);
  void Clear();

 private:
  struct Entry {
    std::uint64_t key;
    Ref<Collider> a, b;
  };
  struct TriggerCall {
    std::uint32_t entry;  // place in the list the call's kind names
    int kind;
  };
  // No pair has these keys: a pair's two ids differ.
  static constexpr std::uint64_t kTaken = ~0ull;            // moved on into the new list
  static constexpr std::uint64_t kForgotten = ~0ull - 1;    // forgotten during the calls
  static std::uint64_t Key(const Collider& a, const Collider& b);
  template <class Which>
  void Drop(Which which);
  static bool Live(const Entry& e);
  void Deliver(const Entry& e, int kind, std::vector<Ref<Component>>& listeners);
  void DeliverCollision(const Entry& e, const ContactPair& p, std::vector<Ref<Component>>& listeners);

  std::vector<Entry> triggers_;   // overlapping after the last step, sorted by key
  std::vector<Entry> touching_;   // solid pairs touching after the last step, sorted by key
  // Working lists of Update, kept for their capacity.
  std::vector<std::pair<std::uint64_t, size_t>> keys_;
  std::vector<Entry> nextTriggers_, nextTouching_;
  std::vector<TriggerCall> triggerCalls_;
  std::vector<std::pair<std::uint32_t, size_t>> collisionCalls_;  // touching entry, found pair
  std::vector<Ref<Component>> listeners_;
  bool delivering_ = false, forgotten_ = false;
};

}  // namespace rr
