#pragma once
// The scene's sound desk, on the object named "AudioManager": one player for music and one for
// effects. Callers ask for a track or an effect by operation; clips load by asset path on demand.
// Each scene has its own manager; nothing carries over between scenes.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace rr {

class AudioSource;

class AudioManager : public Component {
 public:
  // The current scene's manager (set in Awake); game code may also find the "AudioManager" object.
  static inline AudioManager* instance = nullptr;
  // instance, else the component on the scene object named "AudioManager"; null if neither.
  static AudioManager* Find();

  AudioSource* audioSource = nullptr;         // the effect player; set in the scene
  AudioSource* audioSourceMusic = nullptr;    // the music player; set in the scene
  std::string audioName;                      // last effect played through the named-effect path
  std::vector<AudioClipPtr> songsList;        // the race music, loaded when the scene starts
  AudioClipPtr menuSong;                      // the main menu music; set in the scene
  bool countDownStarted = false;              // the countdown has played in this scene

  // The race music, in its fixed order: two short loops, then five full-length ones. Only the
  // full-length ones (positions 2 to 6) are ever played.
  static const std::array<std::string, 7>& SongPaths();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LoadSongs();

  // Music: each replaces what the music player was playing.
  void PlayMainMusicMenu();
  void PlayMusicLoopMenu1();
  void PlayMusicLoopMenu2();
  void CheckAfterRaceMusic();
  void PlayRaceMusic();
  void MusicVolume(float volume);

  // Effects: one player, so each cuts off the effect that was playing.
  void WinSound();
  void LoseSound();
  void ClickSimple();
  void ClickSpecial();
  void PurchaseWithGold();
  void CollectReward();
  void RaceCountdown();
  void Punch();
  void JumpBoost();
  void SpeedBoost();
  void CoinsCollect();
  void StarsCollect();
  void TimeUp();

 private:
  void PlayMusic(const AudioClipPtr& clip);
  void PlayEffect(const std::string& assetPath);
  void PlayNamedEffect(const std::string& name);
};

}  // namespace rr
