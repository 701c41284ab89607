#pragma once
// The house ad network's full-screen art: posters for the game's own skins and modes, and the
// disc its countdown sweeps. Drawn from vector shapes at build time into Ads/.
#include <vector>

#include "tools/Sprites.h"

namespace rr::gen {

std::vector<NamedSprite> MakeAdCreatives();

}  // namespace rr::gen
