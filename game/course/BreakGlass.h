#pragma once
// A glass panel of the course. A racer's trigger collider that enters it breaks it and stumbles
// through; a fast GlassBreaker can break it too, and a tap on it where `BreakByClick` is set.
// Breaking swaps the panel for one of its shattered versions (a local object whose children are
// loose shards with bodies), plays the breaking sound and removes the panel for the rest of the
// race. Every client breaks its own copy: nothing here goes through the network.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rr {

class GameObject;
class Material;

class BreakGlass : public Component {
 public:
  std::vector<std::string> BrokenGlassGO;  // templates of the shattered panel; one is picked at random
  GameObject* BrokenGlassInstance = nullptr;  // the shattered copy made last
  bool BreakSound = true;
  std::string SoundEmitter;                 // template of the breaking-sound object
  float SoundEmitterLifetime = 2;           // s
  float ShardsLifetime = 3;                 // s; 0 or less keeps them for the race
  float ShardMass = 0.5f;                   // kg, every shard's body
  std::shared_ptr<Material> ShardMaterial;  // every shard's look
  bool BreakByVelocity = true;              // a GlassBreaker breaks it by speed...
  float BreakVelocity = 2;                  // m/s
  bool BreakByImpulse = false;              // ...or by speed × its mass
  float BreakImpulse = 2;
  bool BreakByClick = false;                // a tap or click on it breaks it
  float SlowdownCoefficient = 0.6f;         // a GlassBreaker keeps this share of its speed on impact

  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void BreakIt();
  bool broken() const { return broken_; }

 private:
  // Whether a press this frame lands on this panel.
  bool PressedOn() const;
  bool broken_ = false;  // shattered already (two racers in one step make one set of shards)
};

}  // namespace rr
