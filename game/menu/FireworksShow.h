#pragma once
// The winner's fireworks over the menu: while the object is shown, rockets leave random points of
// the ground area one after another, climb with a sparkling trail and burst at the top into one
// of the burst effects. Hiding the object takes the rockets still climbing with it; bursts already
// in the sky fade out on their own.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace rr {

class FireworksShow : public Component {
 public:
  std::vector<std::string> bursts{"Fireworks"};  // effects a rocket bursts into, picked at random
  std::string trail = "FireworkTrail";          // the climbing rocket's effect
  Vector3 area{3, 0, 1};                        // m half extents around the object where rockets leave
  Vector2 height{3, 4.5f};                      // m a rocket climbs, min and max
  Vector2 interval{0.35f, 0.8f};                // s between two launches, min and max
  float riseTime = 0.75f;                       // s from launch to burst

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  int rocketsInFlight() const { return static_cast<int>(rockets_.size()); }
  int launched() const { return launched_; }

 private:
  struct Rocket {
    Ref<GameObject> object;
    Vector3 from;
    float height, drift, age = 0;
  };
  void Launch();
  std::vector<Rocket> rockets_;
  float untilNext_ = 0;
  int launched_ = 0;
};

}  // namespace rr
