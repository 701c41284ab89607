#pragma once
// A sound player on an object: one clip played from the start (optionally looping) plus any number
// of one-shots layered over it. Volume and loop are plain fields that scene data and game code
// set; the audio system passes them to the mixer at the end of each frame (and Play uses them at
// once).
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace rr {

class AudioSystem;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;  // null: nothing to play
  float volume = 1;                 // 0..1, linear gain of the clip and the one-shots
  bool loop = false;                // start again at the end
  bool playOnAwake = true;          // play `clip` when the player is enabled

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Starts `clip` from the beginning, replacing what the clip voice was playing (one-shots go on).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays `c` once on top of whatever plays, at volume × volumeScale; Play does not cut it off.
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);

  bool isPlaying() const;  // the clip (not the one-shots) is playing and not paused
  float time() const;      // s into the clip; 0 when stopped
  int oneShotsPlaying() const;

  // Pushes volume and loop to the mixer (the audio system calls it each frame).
  void SyncToMixer();

 private:
  AudioSystem* System();

  AudioSystem* system_ = nullptr;
  std::uint64_t owner_ = 0;
  Mixer::VoiceId voice_ = 0;
};

}  // namespace rr
