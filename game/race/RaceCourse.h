#pragma once
// The race scene's test course, built in code when the scene "01" loads (three hundred metres of
// boxes are no fun to keep in JSON): a straight track along +z from the starting grid past the
// finish line, with two humps (ramps up and down), two gaps, checkpoints over each part and a fall-out zone below it all.
// A step is climbed over its top and a wall by its ladders; bot markers make bots jump the gaps
// and steer away from the rails.
// The finish line, the start trigger and the HUD live in the scene file.
#include <vector>

#include "engine/core/Math.h"

namespace rr {

class GameObject;
class Transform;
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
  // A block across the track, from z0 to z1, on a flat piece: climbed by ladders or over its top.
  struct Block {
    float z0, z1, height;
    bool ladder;
  };

  // Registers Build as the builder of the scene "01".
  static void RegisterSceneBuilder();
  // Adds the course under a root object named "Course"; returns that root.
  static GameObject* Build(World& world, const RaceCourseSettings& settings = {});

  // The floor pieces in course order (gaps lie between pieces that do not touch).
  static const std::vector<Piece>& Pieces();
  // Checkpoint positions: over the start and the start of each flat part after a gap or hump.
  static const std::vector<Vector3>& Checkpoints();
  // Height of the floor top at z (a climbed block's top where one stands), or no floor (a gap or
  // off the ends).
  static bool FloorHeight(float z, float& y);
  // The climbed blocks, and the x of the climbing lanes across each.
  static const std::vector<Block>& Blocks();
  static const std::vector<float>& LadderLanes();

 private:
  static void BuildClimbs(World& world, Transform* parent, const RaceCourseSettings& s, int ground);
  static void BuildBotMarkers(World& world, Transform* parent, const RaceCourseSettings& s);
};

}  // namespace rr
