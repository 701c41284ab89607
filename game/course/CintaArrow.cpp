#include "game/course/CintaArrow.h"

#include "engine/core/Time.h"

namespace rr {

void CintaArrow::Move() { transform().Translate(transform().up() * (Time::deltaTime * speed)); }

void CintaArrow::ResetPosition(float x, float y, float z) { transform().SetPosition({x, y, z}); }

}  // namespace rr
