// The scene's sound desk: which clip each operation plays on which player, and its rules.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "game/sound/AudioManager.h"
#include "game/sound/SoundTypes.h"

namespace rr {
namespace {

// The scene has two players: one for effects, without a loop and at volume 1, and one for music,
// looping at 0.8. The tests act on one and often check that the other was left alone.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAudioTypes();
    // Both sets of types must be registered before the document is loaded, since it names its
    // components by type.
    RegisterSoundTypes();
    // Built from scene data, as the menu and race scenes are.
    auto objs = SceneLoader::LoadDocument(world, Json::parse(R"({"objects": [
      {"id": "am", "name": "AudioManager", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": false, "volume": 1}},
        {"type": "AudioManager", "fields": {"menuSong": "Audio/Music/Menu_Song",
          "audioSource": {"ref": "am"}, "audioSourceMusic": {"ref": "music"}}}],
       "children": [{"id": "music", "name": "Music", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": false, "loop": true, "volume": 0.8}}]}]}
    ]})"));
    manager = objs.at(0)->GetComponent<AudioManager>();
    ASSERT_NE(manager->audioSource, nullptr);
    // The "music" object is declared after the field that refers to it, so this also shows that
    // forward references are resolved.
    ASSERT_NE(manager->audioSourceMusic, nullptr);
    // With one shared player, an effect would cut off the music.
    ASSERT_NE(manager->audioSource, manager->audioSourceMusic);
    world.Tick(0.02f);  // the scene's first frame: Start loads the race music
  }
  AudioSource& effects() { return *manager->audioSource; }
  AudioSource& music() { return *manager->audioSourceMusic; }
  // A player that has stopped but still holds a clip reads as "(nothing)", so a name means the
  // clip is really playing.
  static std::string Playing(AudioSource& s) { return s.isPlaying() && s.clip ? s.clip->name() : "(nothing)"; }

  World world;
  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, SceneStartLoadsTheSevenRaceTracksInOrderAndEveryOneExists) {
  // The size is asserted first because the loop and the length check below index the list
  // directly.
  ASSERT_EQ(manager->songsList.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    ASSERT_NE(manager->songsList[i], nullptr) << AudioManager::SongPaths()[i];
    EXPECT_EQ(manager->songsList[i]->name(), AudioManager::SongPaths()[i]);
  }
  // Indexes 1 and 2 are the border between the short loops and the full-length tracks, which
  // PlayRaceMusic relies on when it picks.
  EXPECT_LT(manager->songsList[1]->length(), manager->songsList[2]->length()) << "short loops first";
  EXPECT_EQ(AudioManager::Find(), manager);
}

TEST_F(AudioManagerTest, EachEffectPlaysItsAssetFromTheStartOnTheEffectPlayer) {
  struct Case {
    const char* method;
    const char* asset;
    const char* audioName;  // null: the operation leaves audioName alone
  } cases[] = {
      {"WinSound", "Audio/You Win", "You Win"},
      {"LoseSound", "Audio/You Lose", "You Lose"},
      {"ClickSimple", "Audio/Click_Simple", "Click_Simple"},
      {"ClickSpecial", "Audio/Click_Special", "Click_Special"},
      {"PurchaseWithGold", "Audio/Puchase", "Puchase"},
      {"CollectReward", "Audio/Jump", "Jump"},
      {"Punch", "Audio/Punch", nullptr},
      {"JumpBoost", "Audio/Jump", nullptr},
      {"SpeedBoost", "Audio/Speed", nullptr},
      {"CoinsCollect", "Audio/Coins", nullptr},
      {"StarsCollect", "Audio/Stars", nullptr},
      {"RaceCountdown", "Audio/RaceCountdown", nullptr},
      {"TimeUp", "Audio/TimeUp", nullptr},
  };
  for (auto& c : cases) {
    // The marker shows whether an operation wrote audioName: Punch must leave "before" in place,
    // while ClickSimple must replace it.
    manager->audioName = "before";
    // Operations are called by name, so the table also checks that each one is registered under
    // that name.
    ASSERT_TRUE(manager->CallMethod(c.method)) << c.method;
    EXPECT_EQ(Playing(effects()), c.asset) << c.method;
    // No frame runs between the call and this check, so a freshly started clip must still be at 0.
    EXPECT_FLOAT_EQ(effects().time(), 0.f) << c.method;
    EXPECT_EQ(manager->audioName, c.audioName ? c.audioName : "before") << c.method;
    EXPECT_EQ(Playing(music()), "(nothing)") << c.method << " touched the music";
  }
}

TEST_F(AudioManagerTest, CountdownPlaysOncePerScene) {
  manager->RaceCountdown();
  // Thirty frames at 1/60 s move the countdown on by half a second, so a restart would show as a
  // jump back to 0.
  world.StepFrames(30, 1.f / 60);
  const float t = effects().time();
  manager->RaceCountdown();
  EXPECT_NEAR(effects().time(), t, 1e-4) << "the second call must not restart the countdown";
  manager->Punch();
  // The punch has taken over the player by now, so the refusal depends on countDownStarted and not
  // on which clip is playing.
  manager->RaceCountdown();
  EXPECT_EQ(Playing(effects()), "Audio/Punch");
  EXPECT_TRUE(manager->countDownStarted);
}

// TimeUp's volume change stays on the effect player: later effects do not put it back to 1, and
// the music keeps its own volume.
TEST_F(AudioManagerTest, AfterTimeUpEveryLaterEffectPlaysAtSevenTenths) {
  const float musicVolume = music().volume;
  manager->TimeUp();
  for (const char* m : {"CoinsCollect", "ClickSimple", "WinSound"}) {
    manager->CallMethod(m);
    EXPECT_FLOAT_EQ(effects().volume, 0.7f) << m;
  }
  EXPECT_FLOAT_EQ(music().volume, musicVolume);
}

TEST_F(AudioManagerTest, OneEffectPlayerSoACoinCutsOffThePunch) {
  manager->Punch();
  // This frame lets the punch reach the mixer, so the voice count below can show that it was
  // removed.
  world.Tick(0.02f);
  manager->CoinsCollect();
  EXPECT_EQ(Playing(effects()), "Audio/Coins");
  // Effects replace the player's clip instead of being layered on it as one-shots, which is why
  // they cut each other off.
  EXPECT_EQ(effects().oneShotsPlaying(), 0);
  world.Tick(0.02f);
  EXPECT_EQ(world.GetSystem<AudioSystem>()->mixer().VoiceCount(), 1) << "only the coin sounds";
}

// Comparing whole sets fails both ways: if a short loop is ever picked, or if a full-length track
// never comes up. Fixed seeds give the same picks on every run, and 200 of them leave ample
// chances for five tracks.
TEST_F(AudioManagerTest, RaceMusicComesOnlyFromTheFullLengthTracks) {
  std::set<std::string> heard;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    Random::InitState(seed);
    manager->PlayRaceMusic();
    heard.insert(Playing(music()));
  }
  // Skipping the first two paths leaves the five full-length tracks, indexes 2 to 6.
  std::set<std::string> full(AudioManager::SongPaths().begin() + 2, AudioManager::SongPaths().end());
  EXPECT_EQ(heard, full);
}

TEST_F(AudioManagerTest, MusicOperationsReplaceWhatPlaysAndVolumeIsTheCallers) {
  struct Case {
    const char* method;
    const char* asset;
  } cases[] = {
      {"PlayMainMusicMenu", "Audio/Music/Menu_Song"},
      {"PlayMusicLoopMenu1", "Audio/Music/Menu_Loop_A_01"},
      {"PlayMusicLoopMenu2", "Audio/Music/Menu_Loop_A_02"},
      {"CheckAfterRaceMusic", "Audio/Music/Menu_Loop_A_01"},
  };
  for (auto& c : cases) {
    ASSERT_TRUE(manager->CallMethod(c.method)) << c.method;
    // The last two rows play different loops, so CheckAfterRaceMusic cannot pass on what the row
    // before it left playing.
    EXPECT_EQ(Playing(music()), c.asset) << c.method;
    EXPECT_EQ(music().oneShotsPlaying(), 0) << c.method;
  }
  ASSERT_TRUE(manager->CallMethod("MusicVolume", {Arg(0.3f)}));
  EXPECT_FLOAT_EQ(music().volume, 0.3f);
  // MusicVolume reaches the music player alone.
  EXPECT_FLOAT_EQ(effects().volume, 1.f);
}

// This world is never ticked, so Start has not filled songsList. PlayRaceMusic has to load the
// seven tracks itself before it can pick one. Only the music player is set, as nothing here plays
// an effect.
TEST_F(AudioManagerTest, RaceMusicAskedForBeforeTheManagerStartedStillPlays) {
  World race;
  auto* go = race.CreateObject("AudioManager");
  auto* am = go->AddComponent<AudioManager>();
  am->audioSourceMusic = go->AddComponent<AudioSource>();
  am->PlayRaceMusic();  // e.g. from a Start that ran first
  EXPECT_EQ(am->songsList.size(), 7u);
  EXPECT_TRUE(am->audioSourceMusic->isPlaying());
}

}  // namespace
}  // namespace rr
