#pragma once
// The rounded shapes the characters are built from, as triangle meshes centred on their origin
// (positions and normals only: the builder gives them their texture coordinates). Segment
// counts stay low: every vertex of a shown character is posed on the CPU each drawn frame.
#include <memory>

#include "engine/core/Math.h"

namespace rr {

class Mesh;

enum class PieceShape {
  Box,         // size: edges
  RoundedBox,  // size: edges; the bevel radius comes with the piece
  Ball,        // size: radii along x, y, z (y or z of 0 take x): spheres and eggs
  Capsule,     // size.x radius, size.y length end to end, size.z depth radius (0: round)
  Cylinder,    // size.x radius, size.y height, size.z depth radius (0: round)
  Cone,        // size.x radius, size.y height; tip up
  Torus,       // size.x ring radius, size.y tube radius; ring around y
  Dome,        // size.x and size.z radii, size.y height: half an egg standing on its flat side
  Frustum,     // size.x bottom radius, size.y height, size.z top radius: hat crowns, sleeves
  Bell,        // size.x top radius, size.y height, size.z bottom radius, flaring: skirts, coat tails
};

class SkinShapes {
 public:
  // `bevel` is used by RoundedBox only (0 picks one from the size).
  static std::shared_ptr<Mesh> Make(PieceShape shape, const Vector3& size, float bevel = 0);
};

}  // namespace rr
