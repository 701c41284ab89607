#pragma once
// Marks the top of a climb in the course data; it does nothing by itself.
#include "engine/core/Component.h"

namespace rr {

class ClimberTop : public Component {};

}  // namespace rr
