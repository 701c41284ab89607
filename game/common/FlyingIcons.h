#pragma once
// Icons that burst out of a point of the screen and fly into a counter (coins paid out after a
// race): each one scatters a little, waits its turn, then curves into the target, where it
// shrinks away, calls `onArrive` and pops the target. The object removes itself at the end.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace rr {

class RectTransform;

class FlyingIcons : public Component {
 public:
  float scatter = 70;       // canvas units of the first burst
  float stagger = 0.07f;    // s between two icons setting off
  float flightTime = 0.55f; // s from the burst to the counter
  float iconSize = 56;      // canvas units
  std::function<void()> onArrive;

  // `from` and the target's centre in UI px from the lower left; k is UI px per canvas unit.
  void Launch(const Vector2& from, RectTransform& target, int count, const std::string& sprite, float k);
  void Update() override;
  int inFlight() const;

 private:
  struct Icon {
    Ref<GameObject> object;
    Vector2 start, scatterTo;
    float delay;
    bool arrived = false;
  };
  std::vector<Icon> icons_;
  Ref<GameObject> target_;
  float time_ = 0, k_ = 1;
};

}  // namespace rr
