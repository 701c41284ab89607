/*
 * Keeps a list of playing voices and adds them up into stereo output. Control calls find voices by
 * id or owner and change them under one mutex, which Mix also holds while it renders, so a change
 * lands between two buffers and not inside one. Mix and Advance both move positions and drop
 * one-shots that have run out, but only Mix produces samples.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace rr {

Mixer::VoiceId Mixer::Start(std::shared_ptr<const AudioClip> clip, std::uint64_t owner, float volume, float scale,
                            bool loop) {
  // An empty looping clip would spin the mix loop forever.
  if (!clip || clip->frames() == 0) return 0;
  std::lock_guard lock(mu_);
  Voice v;
  // Ids only count up from 1, so an id kept after its voice ended matches nothing, and 0 can mean
  // no voice.
  v.id = nextId_++;
  v.owner = owner;
  v.clip = std::move(clip);
  v.volume = volume;
  v.scale = scale;
  v.loop = loop;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

// The caller must hold mu_, which is not recursive, and may use the pointer only until voices_
// changes.
Mixer::Voice* Mixer::FindLocked(VoiceId id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::FindLocked(VoiceId id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard lock(mu_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::StopOwner(std::uint64_t owner) {
  std::lock_guard lock(mu_);
  std::erase_if(voices_, [owner](const Voice& v) { return v.owner == owner; });
}

void Mixer::SetPaused(VoiceId id, bool paused) {
  std::lock_guard lock(mu_);
  if (Voice* v = FindLocked(id)) v->paused = paused;
}

void Mixer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard lock(mu_);
  if (Voice* v = FindLocked(id)) v->loop = loop;
}

void Mixer::SetOwnerVolume(std::uint64_t owner, float volume) {
  std::lock_guard lock(mu_);
  for (auto& v : voices_)
    if (v.owner == owner) v.volume = volume;
}

bool Mixer::Exists(VoiceId id) const {
  std::lock_guard lock(mu_);
  return FindLocked(id) != nullptr;
}

bool Mixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(mu_);
  const Voice* v = FindLocked(id);
  return v && !v->paused;
}

std::optional<float> Mixer::Position(VoiceId id) const {
  std::lock_guard lock(mu_);
  const Voice* v = FindLocked(id);
  if (!v) return std::nullopt;
  // Positions count clip frames, so the clip's own rate gives seconds: frame 11025 at 22050 Hz is
  // 0.5 s.
  return static_cast<float>(v->pos / v->clip->frequency());
}

int Mixer::VoiceCount(std::uint64_t owner) const {
  std::lock_guard lock(mu_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [owner](const Voice& v) { return v.owner == owner; }));
}

int Mixer::VoiceCount() const {
  std::lock_guard lock(mu_);
  return static_cast<int>(voices_.size());
}

float Mixer::masterVolume() const {
  std::lock_guard lock(mu_);
  return master_;
}

void Mixer::SetMasterVolume(float v) {
  std::lock_guard lock(mu_);
  master_ = std::clamp(v, 0.f, 1.f);
}

// Returns false once a one-shot voice has run out.
bool Mixer::MixVoice(Voice& v, float* out, int frames, float master) {
  const AudioClip& clip = *v.clip;
  const float* s = clip.samples().data();
  const long long n = clip.frames();
  const int ch = clip.channels();
  // Clip frames per output frame: a 22050 Hz clip moves by 0.5, so each of its frames spans two
  // output frames.
  const double step = static_cast<double>(clip.frequency()) / kMixRate;
  const float gain = std::clamp(v.volume, 0.f, 1.f) * std::max(v.scale, 0.f) * master;
  for (int i = 0; i < frames; ++i) {
    if (v.pos >= static_cast<double>(n)) {
      if (!v.loop) return false;
      // fmod keeps the overshoot, so the loop does not drift: 100.5 in a clip of 100 frames
      // resumes at 0.5.
      v.pos = std::fmod(v.pos, static_cast<double>(n));
    }
    const long long i0 = static_cast<long long>(v.pos);
    const float t = static_cast<float>(v.pos - static_cast<double>(i0));
    // The frame after the last is the first one again when looping, so the seam stays smooth.
    const long long i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
    // Linear blend of two neighbours: position 10.25 takes 0.75 of frame 10 and 0.25 of frame 11.
    float l = s[i0 * ch] + (s[i1 * ch] - s[i0 * ch]) * t;
    float r = l;
    if (ch == 2) r = s[i0 * ch + 1] + (s[i1 * ch + 1] - s[i0 * ch + 1]) * t;
    out[2 * i] += l * gain;
    out[2 * i + 1] += r * gain;
    v.pos += step;
  }
  return v.loop || v.pos < static_cast<double>(n);
}

void Mixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.f);
  std::lock_guard lock(mu_);
  // A paused voice skips MixVoice, so it keeps both its place in the list and its position.
  std::erase_if(voices_, [&](Voice& v) { return !v.paused && !MixVoice(v, out, frames, master_); });
  // Voices can add up beyond full scale, so the sum is cut only once all of them are in.
  for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

void Mixer::Advance(long long frames) {
  std::lock_guard lock(mu_);
  std::erase_if(voices_, [&](Voice& v) {
    if (v.paused) return false;
    const double n = static_cast<double>(v.clip->frames());
    // 735 output frames move a 22050 Hz clip by 367.5 clip frames.
    v.pos += static_cast<double>(frames) * v.clip->frequency() / kMixRate;
    if (v.pos < n) return false;
    if (!v.loop) return true;
    v.pos = std::fmod(v.pos, n);
    return false;
  });
}

}  // namespace rr
