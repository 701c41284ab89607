#pragma once
// Registers the physics component types and their scene fields.

namespace rr {

void RegisterPhysicsTypes();

}  // namespace rr
