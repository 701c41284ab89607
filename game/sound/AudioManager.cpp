/*
 * Plays music and effects through two audio sources, one clip at a time on each. Public operations
 * choose an asset path and end in PlayMusic or PlayEffect, which swap the source's clip and
 * restart it, or log a warning if the source is unset. The static instance pointer follows Awake
 * and OnDestroy, while Find also works before Awake by searching for the object by name.
 */
#include "game/sound/AudioManager.h"

#include <spdlog/spdlog.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace rr {

const std::array<std::string, 7>& AudioManager::SongPaths() {
  static const std::array<std::string, 7> paths = {
      "Audio/Music/Race_Short_01", "Audio/Music/Race_Short_02", "Audio/Music/Race_Track_01",
      "Audio/Music/Race_Track_02", "Audio/Music/Race_Track_03", "Audio/Music/Race_Track_04",
      "Audio/Music/Race_Track_05"};
  return paths;
}

AudioManager* AudioManager::Find() {
  if (instance) return instance;
  if (GameObject* go = GameObject::Find("AudioManager")) return go->GetComponent<AudioManager>();
  return nullptr;
}

void AudioManager::Awake() { instance = this; }

// The check matters when another manager's Awake has already taken over the pointer: destroying
// the old one must not clear the new one.
void AudioManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AudioManager::Start() { LoadSongs(); }

// Clearing first keeps the list at seven entries when both PlayRaceMusic and Start load it;
// otherwise positions would no longer match SongPaths.
void AudioManager::LoadSongs() {
  songsList.clear();
  for (const auto& path : SongPaths()) songsList.push_back(AudioClip::Load(path));
}

void AudioManager::PlayMusic(const AudioClipPtr& clip) {
  if (!audioSourceMusic) {
    spdlog::warn("AudioManager: no music player set");
    return;
  }
  audioSourceMusic->clip = clip;
  audioSourceMusic->Play();
}

void AudioManager::PlayEffect(const std::string& assetPath) {
  if (!audioSource) {
    spdlog::warn("AudioManager: no effect player set");
    return;
  }
  audioSource->clip = AudioClip::Load(assetPath);
  audioSource->Play();
}

// Records the name before playing, so audioName changes even when no effect player is set. Effects
// that call PlayEffect directly, such as Punch, leave it alone.
void AudioManager::PlayNamedEffect(const std::string& name) {
  audioName = name;
  PlayEffect("Audio/" + audioName);
}

void AudioManager::PlayMainMusicMenu() { PlayMusic(menuSong); }
void AudioManager::PlayMusicLoopMenu1() { PlayMusic(AudioClip::Load("Audio/Music/Menu_Loop_A_01")); }
void AudioManager::PlayMusicLoopMenu2() { PlayMusic(AudioClip::Load("Audio/Music/Menu_Loop_A_02")); }
// Gives the music after a race its own entry point, though it is currently the same track as menu
// loop 1.
void AudioManager::CheckAfterRaceMusic() { PlayMusicLoopMenu1(); }

void AudioManager::PlayRaceMusic() {
  // The race controller may ask from its own Start; the list must be there whatever the order.
  if (songsList.size() < SongPaths().size()) LoadSongs();
  // Starting at 2 skips the two short loops at positions 0 and 1.
  PlayMusic(songsList[static_cast<size_t>(Random::Range(2, 6))]);
}

// Changes the music source only; effects keep their own volume.
void AudioManager::MusicVolume(float volume) {
  if (audioSourceMusic) audioSourceMusic->volume = volume;
}

void AudioManager::WinSound() { PlayNamedEffect("You Win"); }
void AudioManager::LoseSound() { PlayNamedEffect("You Lose"); }
void AudioManager::ClickSimple() { PlayNamedEffect("Click_Simple"); }
void AudioManager::ClickSpecial() { PlayNamedEffect("Click_Special"); }
void AudioManager::PurchaseWithGold() { PlayNamedEffect("Puchase"); }
void AudioManager::CollectReward() { PlayNamedEffect("Jump"); }

// Plays once per manager: nothing in this class resets the flag, so repeated calls neither restart
// the sound nor cut off a later effect.
void AudioManager::RaceCountdown() {
  if (countDownStarted) return;
  countDownStarted = true;
  PlayEffect("Audio/RaceCountdown");
}

void AudioManager::Punch() { PlayEffect("Audio/Punch"); }
void AudioManager::JumpBoost() { PlayEffect("Audio/Jump"); }
void AudioManager::SpeedBoost() { PlayEffect("Audio/Speed"); }
void AudioManager::CoinsCollect() { PlayEffect("Audio/Coins"); }
void AudioManager::StarsCollect() { PlayEffect("Audio/Stars"); }

void AudioManager::TimeUp() {
  // Stays at 0.7 for the rest of the scene: every later effect plays quieter.
  if (audioSource) audioSource->volume = 0.7f;
  PlayEffect("Audio/TimeUp");
}

}  // namespace rr
