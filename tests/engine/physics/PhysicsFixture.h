/*
 * Builds small physics scenes in code and records the contact calls they cause. Objects made
 * through the fixture carry a logging component that appends one line per call to a log shared by
 * the whole scene, so a test can check both how often calls came and in what order across objects.
 * A test sets up bodies and colliders, advances the world in fixed steps, then reads positions or
 * the log. Objects created directly on the world stay out of the log until a logging component is
 * added.
 */
#pragma once
// A small world to build physics scenes in code: make objects, step, check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace rr {

// Writes every contact call it gets as "<own object> <call> <other object>".
struct ContactLog : Component {
  std::vector<std::string>* log = nullptr;
  // Copies, so a test can still read the contact's details after the call has returned.
  std::vector<Collision> collisions;
  void Note(const char* what, Collider& other) {
    if (log) log->push_back(gameObject().name + " " + what + " " + other.gameObject().name);
  }
  void OnTriggerEnter(Collider& o) override { Note("enter", o); }
  void OnTriggerStay(Collider& o) override { Note("stay", o); }
  void OnTriggerExit(Collider& o) override { Note("exit", o); }
  void OnCollisionEnter(Collision& c) override {
    collisions.push_back(c);
    Note("collide", *c.collider);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  // The position is set after parenting and is a world position, so a child given its parent's
  // coordinates sits exactly on it.
  GameObject* Make(const std::string& name, const Vector3& pos, Transform* parent = nullptr) {
    GameObject* g = world.CreateObject(name, parent);
    g->transform().SetPosition(pos);
    g->AddComponent<ContactLog>()->log = &log;
    return g;
  }
  BoxCollider* Box(GameObject* g, const Vector3& size, bool trigger = false) {
    auto* b = g->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }
  SphereCollider* Sphere(GameObject* g, float radius, bool trigger = false) {
    auto* s = g->AddComponent<SphereCollider>();
    s->radius = radius;
    s->isTrigger = trigger;
    return s;
  }
  Rigidbody* Body(GameObject* g, bool gravity = true, bool kinematic = false) {
    auto* rb = g->AddComponent<Rigidbody>();
    rb->useGravity = gravity;
    rb->isKinematic = kinematic;
    // Keeps bodies upright, so the resting heights that tests expect depend on the shape alone.
    rb->freezeRotation = true;
    return rb;
  }
  // A racer-like body: capsule of height 2 and radius 0.5 whose feet are 1 below its origin.
  Rigidbody* Racer(const std::string& name, const Vector3& pos) {
    GameObject* g = Make(name, pos);
    auto* c = g->AddComponent<CapsuleCollider>();
    c->radius = 0.5f;
    c->height = 2;
    return Body(g);
  }
  GameObject* Ground(const std::string& name = "ground") {
    // Half of the box's height of 1 above -0.5 puts the top at y = 0, so a racer rests with its
    // origin at y = 1.
    GameObject* g = Make(name, {0, -0.5f, 0});
    Box(g, {40, 1, 40});
    return g;
  }
  void Steps(int n) {
    // One tick per physics step: 50 steps make one second.
    for (int i = 0; i < n; ++i) world.Tick(kStep);
  }
  static std::string Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject().name);
    // Sorted so that the result does not depend on the order in which colliders were found; an
    // empty list gives an empty string.
    std::sort(out.begin(), out.end());
    std::string joined;
    for (auto& n : out) joined += (joined.empty() ? "" : " ") + n;
    return joined;
  }
  // Matches whole lines only, so the text must be exactly what Note builds, such as "zone enter
  // ball".
  int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

  World world;
  std::vector<std::string> log;
};

}  // namespace rr
