#pragma once
// `--call OBJECT.METHOD@SECONDS`: at that much game time, calls a registered method without
// arguments on the named object (hidden ones too), on its first component that has it, as a
// button bound to it would. For screenshots and checks of screens that open on a press:
//   ruckus --call MenuManager.ShopButton@4 --screenshot shop.png --at 5
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace rr {

class World;

struct ScheduledCall {
  std::string object, method;
  double at = 0;  // s of game time
  bool done = false;

  // "MenuManager.ShopButton@4"; false for anything else.
  static bool Parse(const std::string& text, ScheduledCall& out);
};

class ScheduledCalls : public WorldSystem {
 public:
  ScheduledCalls(World& world, std::vector<ScheduledCall> calls) : world_(world), calls_(std::move(calls)) {}
  int Priority() const override { return 900; }
  void FrameEnd() override;

 private:
  World& world_;
  std::vector<ScheduledCall> calls_;
};

}  // namespace rr
