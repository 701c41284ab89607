#pragma once
// The race scene's test course, built in code when the scene "01" loads (three hundred metres of
// boxes are no fun to keep in JSON): a straight track along +z from the starting grid past the
// finish line, with two humps (ramps up and down), two gaps, checkpoints over each part and a fall-out zone below it all.
// The finish line, the start trigger and the HUD live in the scene file.
#include <vector>

#include "engine/core/Math.h"

namespace rr {

class GameObject;
class World;

struct RaceCourseSettings {
  float width = 24;         // m across the track
  float thickness = 1;      // m, floor slabs
  float fallZoneDepth = 15; // m below the track where the fall-out zone lies
};

class RaceCourse {
 public:
  // One straight piece of floor: from z0 to z1, its top rising from y0 to y1.
  struct Piece {
    float z0, z1, y0, y1;
  };

  // Registers Build as the builder of the scene "01".
  static void RegisterSceneBuilder();
  // Adds the course under a root object named "Course"; returns that root.
  static GameObject* Build(World& world, const RaceCourseSettings& settings = {});

  // The floor pieces in course order (gaps lie between pieces that do not touch).
  static const std::vector<Piece>& Pieces();
  // Checkpoint positions: over the start and the start of each flat part after a gap or hump.
  static const std::vector<Vector3>& Checkpoints();
  // Height of the floor top at z, or no floor (a gap or off the ends).
  static bool FloorHeight(float z, float& y);
};

}  // namespace rr
