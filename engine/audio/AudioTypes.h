#pragma once

namespace rr {

// Registers the audio module's component types ("AudioSource").
void RegisterAudioTypes();

}  // namespace rr
