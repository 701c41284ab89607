#pragma once
// One stretch of track of a course slot: its geometry, obstacle markers, pick-up points and
// scenery, kept in assets/ as a template. When its slot shows it, the room host creates its moving
// obstacles from the markers as room objects; the others receive them through the server.
#include <vector>

#include "engine/core/Component.h"

namespace rr {

class CollectableInstance;
class Obstacle;

class Seccion : public Component {
 public:
  std::vector<Obstacle*> obstacles;                  // the markers, filled when obstacles are made
  std::vector<CollectableInstance*> collectables;    // its pick-up points (they run by themselves)

  // Room host only: one obstacle per marker, at the marker's world place, not under the section.
  void InstantiateObstacles();
};

}  // namespace rr
