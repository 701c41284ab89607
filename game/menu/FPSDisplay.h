#pragma once
// Frame time and rate in red at the top left, for development runs (RUCKUS_DEV=1): players never
// see it. The time is smoothed so the figure can be read.
#include <string>

#include "engine/core/Component.h"

namespace rr {

class FPSDisplay : public Component {
 public:
  float deltaTime = 0;  // s, smoothed frame duration
  bool developmentOnly = true;

  void Update() override;
  // The overlay's text for the current value, e.g. "16.7 ms (60 fps)".
  std::string Label() const;
};

}  // namespace rr
