#pragma once
// Marks a balloon of the course dressing; it does nothing by itself.
#include "engine/core/Component.h"

namespace rr {

class Ballon : public Component {};

}  // namespace rr
