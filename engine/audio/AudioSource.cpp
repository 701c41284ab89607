/*
 * Turns calls on a sound player into voices of the world's mixer. The system is looked up on first
 * need, which also gives the player its owner id and registers it for the per-frame sync. The clip
 * voice is remembered by id, while one-shots are reachable only through the owner id.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace rr {

AudioSystem* AudioSource::System() {
  if (!system_) {
    system_ = &world().GetOrAddSystem<AudioSystem>();
    owner_ = system_->NewOwnerId();
    system_->Register(this);
  }
  return system_;
}

void AudioSource::Awake() { System(); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (!system_) return;
  system_->mixer().StopOwner(owner_);
  system_->Unregister(this);
  system_ = nullptr;
}

void AudioSource::Play() {
  Mixer& m = System()->mixer();
  if (voice_) m.Stop(voice_);
  voice_ = m.Start(clip, owner_, volume, 1, loop);
}

void AudioSource::Stop() {
  if (!system_) return;
  system_->mixer().StopOwner(owner_);
  voice_ = 0;
}

void AudioSource::Pause() {
  if (system_ && voice_) system_->mixer().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (system_ && voice_) system_->mixer().SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  System()->mixer().Start(c, owner_, volume, volumeScale, false);
}

bool AudioSource::isPlaying() const { return system_ && voice_ && system_->mixer().IsPlaying(voice_); }

float AudioSource::time() const {
  if (!system_ || !voice_) return 0;
  return system_->mixer().Position(voice_).value_or(0.f);
}

int AudioSource::oneShotsPlaying() const {
  if (!system_) return 0;
  int n = system_->mixer().VoiceCount(owner_);
  // The clip's voice may have run out while voice_ still holds its id, so only an existing one is
  // subtracted: 3 voices with the clip alive give 2 one-shots.
  return system_->mixer().Exists(voice_) ? n - 1 : n;
}

void AudioSource::SyncToMixer() {
  if (!system_) return;
  Mixer& m = system_->mixer();
  m.SetOwnerVolume(owner_, volume);
  if (voice_) m.SetLoop(voice_, loop);
}

}  // namespace rr
