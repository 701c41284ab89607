#pragma once
// Marks a row of glass tiles in the course data; it does nothing by itself.
#include "engine/core/Component.h"

namespace rr {

class TilesRow : public Component {};

}  // namespace rr
