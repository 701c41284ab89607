#pragma once
// A platform module that takes part in the world's frame: input, network, physics, render, audio.
// Systems run in ascending Priority() within each phase.

namespace rr {

class GameObject;
class Component;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual int Priority() const { return 0; }
  // Start of the frame, before the scene swap: input is polled, network events are delivered.
  virtual void FrameBegin() {}
  // One fixed step after the components' FixedUpdate: the physics step and its contact calls.
  virtual void FixedStep(float /*dt*/) {}
  // End of the frame: render, UI, audio.
  virtual void FrameEnd() {}
  // A component has just been attached to an object (before its Awake).
  virtual void ComponentAdded(Component&) {}
  // An object (each one of a destroyed hierarchy) or a single component is about to be deleted.
  virtual void ObjectDestroyed(GameObject&) {}
  virtual void ComponentDestroyed(Component&) {}
  // A new scene has been loaded and awoken.
  virtual void SceneLoaded() {}
};

}  // namespace rr
