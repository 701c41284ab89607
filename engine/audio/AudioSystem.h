#pragma once
// The world's sound output: one Mixer, fed to an SDL audio device when one opens. With no device
// (headless runs, the dummy driver, or a failed open) the game runs silent, but the mixer still
// tracks what plays and moves positions on with the frame time, so game code and tests see the
// same isPlaying/time they would hear.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/WorldSystem.h"

namespace rr {

class World;
class AudioSource;

struct AudioSettings {
  bool openDevice = true;    // false: always silent
  int bufferFrames = 1024;   // frames per device callback (latency vs. safety)
  float masterVolume = 1;    // 0..1, linear
};

class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(World& world);
  AudioSystem(World& world, const AudioSettings& settings);
  ~AudioSystem() override;

  // The settings a system made by World::GetOrAddSystem picks up (the app sets them first).
  static void SetDefaultSettings(const AudioSettings& settings);

  bool silent() const { return device_ == 0; }
  Mixer& mixer() { return mixer_; }

  int Priority() const override { return 200; }  // after render and UI
  void FrameEnd() override;

  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  std::uint64_t NewOwnerId() { return nextOwner_++; }

 private:
  void OpenDevice(const AudioSettings& settings);
  static void Callback(void* self, unsigned char* stream, int len);

  Mixer mixer_;
  std::vector<AudioSource*> sources_;
  std::uint32_t device_ = 0;
  bool sdlAudioInit_ = false;
  double pendingFrames_ = 0;  // silent mode: fraction of a frame carried to the next
  std::uint64_t nextOwner_ = 1;
};

}  // namespace rr
