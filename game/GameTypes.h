#pragma once

namespace rr {

// Registers every component type the scenes and templates can name: the engine's modules first,
// then the game's own. Safe to call more than once.
void RegisterGameTypes();

}  // namespace rr
