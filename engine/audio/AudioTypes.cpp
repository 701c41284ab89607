/*
 * Makes AudioSource known to the registry under that name, with the fields scene data may set and
 * the methods callable by name, and has a "sound" asset checked by loading it as a clip.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"

namespace rr {

void RegisterAudioTypes() {
  Registry::SetAssetResolver("sound", [](const std::string& p) { return AudioClip::Load(p) != nullptr; });
  Registry::Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Asset("clip", "sound")
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

}  // namespace rr
