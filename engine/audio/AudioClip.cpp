/*
 * Loads WAV files as float samples in one or two channels and shares the clips by asset path. Load
 * looks in the cache, resolves the path and calls FromFile, which has SDL decode and convert the
 * data before FromSamples builds the clip. A failure on the way yields null, which is cached as
 * well.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/core/Assets.h"

namespace rr {

namespace {

struct ClipCache {
  std::mutex mu;
  std::map<std::string, std::shared_ptr<AudioClip>> clips;  // a null entry remembers a miss
};

ClipCache& Cache() {
  static ClipCache c;
  return c;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
  if (channels < 1 || channels > 2 || frequency <= 0) return nullptr;
  // Drops an incomplete last frame: 7 stereo samples become 6.
  samples.resize(samples.size() - samples.size() % channels);
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, const std::string& name) {
  SDL_AudioSpec wav{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &buf, &len)) {
    spdlog::error("audio clip {}: cannot read {}: {}", name, path, SDL_GetError());
    return nullptr;
  }
  // Only the sample format changes here; the rate stays and more than two channels fold to two.
  const int outChannels = wav.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, outChannels, wav.freq) < 0) {
    spdlog::error("audio clip {}: unsupported format: {}", name, SDL_GetError());
    SDL_FreeWAV(buf);
    return nullptr;
  }
  // SDL converts in place and may need more room than the input, so the buffer is len times
  // len_mult bytes.
  std::vector<Uint8> work(static_cast<size_t>(len) * cvt.len_mult);
  std::copy(buf, buf + len, work.begin());
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    spdlog::error("audio clip {}: conversion failed: {}", name, SDL_GetError());
    return nullptr;
  }
  // SDL_ConvertAudio sets len_cvt, so when it was not needed the original length counts. 4000
  // bytes give 1000 samples.
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
  std::vector<float> samples(bytes / sizeof(float));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  return FromSamples(name, std::move(samples), outChannels, wav.freq);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetPath) {
  ClipCache& cache = Cache();
  // Held during the file read too, so two threads asking for one path load it once, while other
  // loads wait.
  std::lock_guard lock(cache.mu);
  if (auto it = cache.clips.find(assetPath); it != cache.clips.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  if (auto path = Assets::Resolve(assetPath, {".wav"}))
    clip = FromFile(path->string(), assetPath);
  else
    spdlog::error("audio clip not found: {}", assetPath);
  // After a miss, a file added later is found only once ClearCache has run.
  cache.clips[assetPath] = clip;
  return clip;
}

// Clips still held elsewhere stay alive; the next Load of their path makes a separate one.
void AudioClip::ClearCache() {
  ClipCache& cache = Cache();
  std::lock_guard lock(cache.mu);
  cache.clips.clear();
}

}  // namespace rr
