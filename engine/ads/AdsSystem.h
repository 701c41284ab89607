#pragma once
// The ads phase of a world's frame: delivers what the ad network reported since the last frame
// and lets it advance its timed work (load latency).
#include "engine/core/WorldSystem.h"

namespace rr {

class World;

class AdsSystem : public WorldSystem {
 public:
  explicit AdsSystem(World&) {}
  int Priority() const override { return -40; }  // with the network events, before the scene's frame
  void FrameBegin() override;
};

}  // namespace rr
