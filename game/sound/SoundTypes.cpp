/*
 * Describes AudioManager to the engine's registry: its start order, the fields and assets, and the
 * methods that can be reached by name. The calls form one chain on the registration that Register
 * returns.
 */
#include "game/sound/SoundTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "game/sound/AudioManager.h"

namespace rr {

// Names are plain strings kept apart from the member pointers, so renaming a C++ member does not
// change the name it is registered under. The music and effect operations are all listed; Find,
// SongPaths, LoadSongs and the lifecycle overrides are not. songsList and menuSong appear twice,
// once as a field and once as an asset of kind "sound".
void RegisterSoundTypes() {
  // Early, so that the race music list is loaded before the race controller's Start asks for it.
  Registry::Register<AudioManager>("AudioManager")
      .Order(-500)
      .Field("audioSource", &AudioManager::audioSource)
      .Field("audioSourceMusic", &AudioManager::audioSourceMusic)
      .Field("audioName", &AudioManager::audioName)
      .Field("songsList", &AudioManager::songsList)
      .Field("menuSong", &AudioManager::menuSong)
      .Asset("songsList", "sound")
      .Asset("menuSong", "sound")
      .Field("countDownStarted", &AudioManager::countDownStarted)
      .Method("PlayMainMusicMenu", &AudioManager::PlayMainMusicMenu)
      .Method("PlayMusicLoopMenu1", &AudioManager::PlayMusicLoopMenu1)
      .Method("PlayMusicLoopMenu2", &AudioManager::PlayMusicLoopMenu2)
      .Method("CheckAfterRaceMusic", &AudioManager::CheckAfterRaceMusic)
      .Method("PlayRaceMusic", &AudioManager::PlayRaceMusic)
      .Method("MusicVolume", &AudioManager::MusicVolume)
      .Method("WinSound", &AudioManager::WinSound)
      .Method("LoseSound", &AudioManager::LoseSound)
      .Method("ClickSimple", &AudioManager::ClickSimple)
      .Method("ClickSpecial", &AudioManager::ClickSpecial)
      .Method("PurchaseWithGold", &AudioManager::PurchaseWithGold)
      .Method("CollectReward", &AudioManager::CollectReward)
      .Method("RaceCountdown", &AudioManager::RaceCountdown)
      .Method("Punch", &AudioManager::Punch)
      .Method("JumpBoost", &AudioManager::JumpBoost)
      .Method("SpeedBoost", &AudioManager::SpeedBoost)
      .Method("CoinsCollect", &AudioManager::CoinsCollect)
      .Method("StarsCollect", &AudioManager::StarsCollect)
      .Method("TimeUp", &AudioManager::TimeUp);
}

}  // namespace rr
