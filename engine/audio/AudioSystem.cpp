/*
 * Connects the mixer to an SDL device, or stands in for the device when none is open. The
 * constructor sets the master volume and may open a device, whose callback then pulls sound from
 * the mixer on SDL's audio thread. At the end of a frame the registered players push their volume
 * and loop settings, and in silent mode the mixer is then moved on by the elapsed time.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace rr {

namespace {
AudioSettings& Defaults() {
  static AudioSettings s;
  return s;
}
}  // namespace

void AudioSystem::SetDefaultSettings(const AudioSettings& settings) { Defaults() = settings; }

AudioSystem::AudioSystem(World& world) : AudioSystem(world, Defaults()) {}

AudioSystem::AudioSystem(World&, const AudioSettings& settings) {
  mixer_.SetMasterVolume(settings.masterVolume);
  if (settings.openDevice && !Application::isHeadless) OpenDevice(settings);
}

AudioSystem::~AudioSystem() {
  // Closing the device first ends the callbacks while mixer_ still exists, since members are
  // destroyed after this body.
  if (device_) SDL_CloseAudioDevice(device_);
  if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::OpenDevice(const AudioSettings& settings) {
  // The dummy driver "plays" on a timer thread: silent anyway, and it would make positions depend
  // on wall-clock time. Treat it as no device so that runs stay deterministic.
  if (const char* drv = std::getenv("SDL_AUDIODRIVER"); drv && std::strcmp(drv, "dummy") == 0) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    spdlog::warn("audio: no audio subsystem ({}); running silent", SDL_GetError());
    return;
  }
  // Set before the driver check, so the destructor balances the init even when that check returns
  // early.
  sdlAudioInit_ = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
    spdlog::info("audio: driver '{}' has no output; running silent", driver ? driver : "none");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = Mixer::kMixRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = static_cast<Uint16>(std::clamp(settings.bufferFrames, 256, 8192));
  want.callback = &AudioSystem::Callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // No allowed changes: SDL converts to whatever the hardware wants behind the callback.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (!device_) {
    spdlog::warn("audio: cannot open a device ({}); running silent", SDL_GetError());
    return;
  }
  spdlog::info("audio: {} Hz stereo on driver '{}'", Mixer::kMixRate, driver);
  SDL_PauseAudioDevice(device_, 0);
}

void AudioSystem::Callback(void* self, unsigned char* stream, int len) {
  auto* sys = static_cast<AudioSystem*>(self);
  // len counts bytes: a stereo float frame takes 8, so 8192 bytes ask for 1024 frames.
  sys->mixer_.Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * Mixer::kChannels));
}

void AudioSystem::Register(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) { std::erase(sources_, source); }

void AudioSystem::FrameEnd() {
  // Syncing comes before the advance, so a clip set to loop in this frame wraps at its end instead
  // of being dropped.
  for (AudioSource* s : sources_) s->SyncToMixer();
  if (!silent()) return;
  pendingFrames_ += static_cast<double>(Time::unscaledDeltaTime) * Mixer::kMixRate;
  const auto whole = static_cast<long long>(pendingFrames_);
  // The mixer takes whole frames, so the rest is carried: 0.0101 s is 445.41 frames, of which 445
  // are used now and 0.41 waits.
  pendingFrames_ -= static_cast<double>(whole);
  if (whole > 0) mixer_.Advance(whole);
}

}  // namespace rr
