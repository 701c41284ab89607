#pragma once
// Marks the root of the menu's screen UI; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace rr {

class UI_Manager : public Component {};

}  // namespace rr
