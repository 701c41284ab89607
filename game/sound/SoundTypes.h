#pragma once

namespace rr {

// Registers the sound subsystem's component types ("AudioManager").
void RegisterSoundTypes();

}  // namespace rr
