#pragma once
// Sums the playing voices into the output: stereo float at kMixRate. A voice is one clip playing
// from some position, resampled on the fly (linear), with its own gain and loop flag. Voices belong
// to an owner (a sound player) so that the owner can stop or re-level all of its voices at once.
//
// The device callback calls Mix from the audio thread; everything else comes from the main thread,
// so every member takes the lock. Without a device, Advance moves the positions as time passes.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace rr {

class AudioClip;

class Mixer {
 public:
  static constexpr int kMixRate = 44100;  // frames/s
  static constexpr int kChannels = 2;
  using VoiceId = std::uint64_t;

  // 0 when there is nothing to play (no clip, or an empty one).
  VoiceId Start(std::shared_ptr<const AudioClip> clip, std::uint64_t owner, float volume, float scale, bool loop);
  void Stop(VoiceId id);
  void StopOwner(std::uint64_t owner);
  void SetPaused(VoiceId id, bool paused);
  void SetLoop(VoiceId id, bool loop);
  // Gain of every voice of the owner becomes volume × the voice's own scale.
  void SetOwnerVolume(std::uint64_t owner, float volume);

  bool Exists(VoiceId id) const;    // still playing or paused
  bool IsPlaying(VoiceId id) const; // playing and not paused
  std::optional<float> Position(VoiceId id) const;  // s into the clip
  int VoiceCount(std::uint64_t owner) const;
  int VoiceCount() const;

  float masterVolume() const;
  void SetMasterVolume(float v);

  // Overwrites `frames` interleaved stereo frames of `out`; finished voices are dropped.
  void Mix(float* out, int frames);
  // Moves every voice on by `frames` output frames without producing sound.
  void Advance(long long frames);

 private:
  struct Voice {
    VoiceId id;
    std::uint64_t owner;
    std::shared_ptr<const AudioClip> clip;
    double pos = 0;  // clip frames
    float volume = 1;
    float scale = 1;
    bool loop = false;
    bool paused = false;
  };
  Voice* FindLocked(VoiceId id);
  const Voice* FindLocked(VoiceId id) const;
  static bool MixVoice(Voice& v, float* out, int frames, float master);

  mutable std::mutex mu_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  float master_ = 1;
};

}  // namespace rr
