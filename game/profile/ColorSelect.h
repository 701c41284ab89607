#pragma once
// A marker component that scene data may carry next to the skin packs; it holds nothing and
// does nothing.
#include "engine/core/Component.h"

namespace rr {

class ColorSelect : public Component {};

}  // namespace rr
