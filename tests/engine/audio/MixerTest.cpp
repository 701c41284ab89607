// The mixer on its own: gains, summing, clipping, pausing, ends of clips, loops and resampling.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace rr {
namespace {

// A constant signal makes every output frame show the gain that was applied.
std::shared_ptr<AudioClip> Constant(float value, long long frames, int rate = Mixer::kMixRate, int channels = 1) {
  // Samples are interleaved, so a clip needs frames * channels of them.
  return AudioClip::FromSamples("const", std::vector<float>(static_cast<size_t>(frames * channels), value), channels,
                                rate);
}

// Frame f sits at out[2 * f] on the left and out[2 * f + 1] on the right, which is how the tests
// below index it.
std::vector<float> MixFrames(Mixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * Mixer::kChannels);
  m.Mix(out.data(), frames);
  return out;
}

TEST(MixerTest, OutputIsClipTimesVolumeTimesScaleTimesMaster) {
  struct Case {
    float volume, scale, master, expected;
  } cases[] = {
      {1, 1, 1, 0.5f}, {0.5f, 1, 1, 0.25f}, {1, 0.5f, 1, 0.25f}, {1, 1, 0.5f, 0.25f}, {0, 1, 1, 0}, {2, 1, 1, 0.5f},  // volume clamps to 1
  };
  // A new mixer for each case keeps the voice of the case before out of the sum.
  for (auto& c : cases) {
    Mixer m;
    m.SetMasterVolume(c.master);
    m.Start(Constant(0.5f, 1000), 1, c.volume, c.scale, false);
    auto out = MixFrames(m, 64);
    EXPECT_FLOAT_EQ(out[0], c.expected) << c.volume << " " << c.scale << " " << c.master;
    EXPECT_FLOAT_EQ(out[1], c.expected) << "mono feeds both channels";
  }
}

TEST(MixerTest, VoicesSumAndTheSumIsClippedOwnerVolumeReachesEveryVoice) {
  Mixer m;
  m.Start(Constant(0.4f, 1000), 7, 1, 1, false);
  m.Start(Constant(0.4f, 1000), 7, 1, 0.5f, false);
  // The second voice has a scale of 0.5, so the sum is 0.4 + 0.2.
  EXPECT_FLOAT_EQ(MixFrames(m, 8)[0], 0.6f);
  m.Start(Constant(0.9f, 1000), 8, 1, 1, false);
  // The sum would be 0.6 + 0.9 = 1.5, so it is cut to 1.
  EXPECT_FLOAT_EQ(MixFrames(m, 8)[0], 1.f);
  m.SetOwnerVolume(7, 0.5f);
  m.StopOwner(8);
  // The owner volume multiplies with each voice's own scale and does not replace it: 0.4 * 0.5 +
  // 0.4 * 0.5 * 0.5 = 0.3.
  EXPECT_FLOAT_EQ(MixFrames(m, 8)[0], 0.3f);
  EXPECT_EQ(m.VoiceCount(7), 2);
  EXPECT_EQ(m.VoiceCount(8), 0);
}

TEST(MixerTest, OneShotEndsExactlyAtItsLengthAndLoopsWrap) {
  Mixer m;
  auto once = m.Start(Constant(0.5f, 100), 1, 1, 1, false);
  auto looped = m.Start(Constant(0.25f, 100), 2, 1, 1, true);
  auto out = MixFrames(m, 150);
  // Frame 99 is the last one of the one-shot, so both voices still add up: 0.5 + 0.25.
  EXPECT_FLOAT_EQ(out[2 * 99], 0.75f);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.25f) << "the one-shot is over after 100 frames, the loop goes on";
  // A voice that has run out is dropped, and its id is no longer known.
  EXPECT_FALSE(m.Exists(once));
  ASSERT_TRUE(m.IsPlaying(looped));
  // 150 frames on a 100-frame loop leave the position at frame 50. Position is dereferenced, so
  // the voice must still exist, which the ASSERT above makes sure of.
  EXPECT_NEAR(*m.Position(looped), 50.f / Mixer::kMixRate, 1e-6);
}

TEST(MixerTest, PausedVoiceIsSilentAndKeepsItsPlace) {
  Mixer m;
  auto v = m.Start(Constant(0.5f, 1000), 1, 1, 1, false);
  m.Advance(100);
  m.SetPaused(v, true);
  EXPECT_FLOAT_EQ(MixFrames(m, 50)[0], 0.f);
  // Neither Mix nor Advance moves a paused voice, so the position stays at the 100 frames played
  // before the pause. The voice is not playing, yet it still exists and can go on.
  m.Advance(500);
  EXPECT_FALSE(m.IsPlaying(v));
  EXPECT_TRUE(m.Exists(v));
  EXPECT_NEAR(*m.Position(v), 100.f / Mixer::kMixRate, 1e-6);
  m.SetPaused(v, false);
  EXPECT_FLOAT_EQ(MixFrames(m, 1)[0], 0.5f);
}

TEST(MixerTest, ClipAtHalfTheRateLastsItsOwnLength) {
  // 22050 frames at 22.05 kHz is one second: 44100 output frames, in both the mix and the silent advance.
  for (bool silent : {false, true}) {
    Mixer m;
    auto v = m.Start(Constant(0.5f, 22050, 22050), 1, 1, 1, false);
    // One frame short of the end the voice must still be there, and one more frame must end it.
    // Each output frame moves only half a source frame, so an error in the resampling step would
    // show up here.
    if (silent) m.Advance(44099);
    else MixFrames(m, 44099);
    EXPECT_TRUE(m.Exists(v)) << silent;
    EXPECT_NEAR(*m.Position(v), 44099.f / 44100.f, 1e-4) << silent;
    if (silent) m.Advance(1);
    else MixFrames(m, 1);
    EXPECT_FALSE(m.Exists(v)) << silent;
  }
}

TEST(MixerTest, StereoChannelsStayApartAndEmptyClipsNeverStart) {
  Mixer m;
  // Two frames of interleaved left and right samples; the voice loops so that four frames can be
  // mixed from them.
  auto stereo = AudioClip::FromSamples("lr", {0.2f, -0.4f, 0.2f, -0.4f}, 2, Mixer::kMixRate);
  m.Start(stereo, 1, 1, 1, true);
  auto out = MixFrames(m, 4);
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[1], -0.4f);
  // Start returns 0 when there is nothing to play, be it a clip without samples or a null one, so
  // 0 never stands for a running voice.
  EXPECT_EQ(m.Start(AudioClip::FromSamples("empty", {}, 1, 22050), 1, 1, 1, true), 0u);
  EXPECT_EQ(m.Start(nullptr, 1, 1, 1, true), 0u);
}

}  // namespace
}  // namespace rr
