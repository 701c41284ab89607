// Sound players in a world without an audio device: what plays, for how long, and at what volume.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace rr {
namespace {

// Each test builds its own World, so voices never carry over from one test to the next. Time moves
// only through StepFrames or Tick, or by one frame through MixedLevel.
class AudioSourceTest : public ::testing::Test {
 protected:
  // The clip is mono, so its sample count equals its frame count, and its constant value can be
  // read straight off any mixed frame.
  static std::shared_ptr<AudioClip> Tone(float seconds, float value = 0.5f) {
    const auto frames = static_cast<size_t>(seconds * Mixer::kMixRate);
    return AudioClip::FromSamples("tone", std::vector<float>(frames, value), 1, Mixer::kMixRate);
  }
  // Clip and loop are set after AddComponent, when Awake and OnEnable have already run without a
  // clip. Nothing starts by itself, so each test has to call Play.
  AudioSource* NewSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
  }
  Mixer& mixer() { return world.GetSystem<AudioSystem>()->mixer(); }
  // Two floats hold one stereo frame, and the left sample is returned. Mixing also moves every
  // unpaused voice on by one frame, which is far below the time tolerances used here.
  float MixedLevel() {
    std::vector<float> out(2);
    mixer().Mix(out.data(), 1);
    return out[0];
  }

  World world;
};

TEST_F(AudioSourceTest, RunsSilentUnderTheDummyDriverYetTracksTime) {
  auto* s = NewSource(Tone(1));
  s->Play();
  EXPECT_TRUE(world.GetSystem<AudioSystem>()->silent());
  world.StepFrames(3, 0.1f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.3f, 1e-3);
  s->Play();
  EXPECT_FLOAT_EQ(s->time(), 0.f) << "Play starts again from the beginning";
  // Eleven steps make 1.1 seconds, clear of the one-second end even if the float steps add up
  // slightly short.
  world.StepFrames(11, 0.1f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.f);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingPastTheEndAndLoopChangesApplyWhilePlaying) {
  auto* s = NewSource(Tone(0.25f), true);
  s->Play();
  world.StepFrames(3, 0.1f);
  EXPECT_TRUE(s->isPlaying());
  // 0.3 seconds into a 0.25 second loop leaves 0.05 after one wrap.
  EXPECT_NEAR(s->time(), 0.05f, 1e-3);
  s->loop = false;
  // From 0.05 another 0.3 seconds reaches 0.35, past the end at 0.25, so the voice stops there now
  // that loop is off.
  world.StepFrames(3, 0.1f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceStopForgetsIt) {
  auto* s = NewSource(Tone(1));
  s->Play();
  world.StepFrames(2, 0.1f);
  s->Pause();
  // These 0.5 seconds must not count: time stays at 0.2, and the single step after UnPause brings
  // it to 0.3.
  world.StepFrames(5, 0.1f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 1e-3);
  s->UnPause();
  world.StepFrames(1, 0.1f);
  EXPECT_NEAR(s->time(), 0.3f, 1e-3);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.f);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndOnlyStopEndsThem) {
  auto* s = NewSource(Tone(1));
  s->Play();
  s->PlayOneShot(Tone(1, 0.2f), 0.5f);
  EXPECT_EQ(s->oneShotsPlaying(), 1);
  // The clip gives 0.5 and the one-shot 0.2 * 0.5 = 0.1.
  EXPECT_FLOAT_EQ(MixedLevel(), 0.5f + 0.1f);
  s->Play();
  EXPECT_EQ(s->oneShotsPlaying(), 1) << "replaying the clip leaves one-shots alone";
  s->Stop();
  EXPECT_EQ(s->oneShotsPlaying(), 0);
  EXPECT_EQ(mixer().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, VolumeFieldReachesPlayingVoicesAtTheEndOfTheFrame) {
  auto* s = NewSource(Tone(2));
  s->volume = 0.5f;
  s->Play();
  s->PlayOneShot(Tone(2, 0.5f), 0.5f);
  // The source volume scales both voices: 0.5 * 0.5 for the clip, and 0.5 * 0.5 * 0.5 for the
  // one-shot, which also has its own scale.
  EXPECT_FLOAT_EQ(MixedLevel(), 0.25f + 0.125f);
  s->volume = 1;
  // Writing the field changes no voice by itself; the Tick carries it to the mixer. The one-shot
  // keeps its scale of 0.5, hence 0.25.
  world.Tick(0.02f);
  EXPECT_FLOAT_EQ(MixedLevel(), 0.5f + 0.25f);
}

TEST_F(AudioSourceTest, PlayOnAwakeDisableAndDestroy) {
  // The loader finds component types by their registered names, so "AudioSource" must be known
  // before the document is read.
  RegisterAudioTypes();
  AudioClip::ClearCache();
  auto objs = SceneLoader::LoadDocument(world, {{"objects",
      {{{"name", "Music"},
        {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", "Audio/Click_Simple"}, {"volume", 0.3}, {"loop", true}}}}}}}}}});
  ASSERT_EQ(objs.size(), 1u);
  auto* s = objs[0]->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->clip, nullptr);
  EXPECT_FLOAT_EQ(s->volume, 0.3f);
  EXPECT_TRUE(s->isPlaying()) << "playOnAwake starts a clip set in the scene";
  // Disabling silences the player, and enabling it starts the clip again without a call to Play.
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying());
  // With the one-shot there are two voices, the looping clip and this one, and destruction has to
  // end both.
  s->PlayOneShot(s->clip);
  world.DestroyImmediate(objs[0]);
  EXPECT_EQ(mixer().VoiceCount(), 0) << "a destroyed player leaves nothing sounding";
  world.Tick(0.02f);  // and the system no longer touches it
}

}  // namespace
}  // namespace rr
