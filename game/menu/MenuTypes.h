#pragma once

namespace rr {

// The menu's component types, and the code-built part of the menu scene (the character's model).
void RegisterMenuTypes();

}  // namespace rr
