// Clips by asset path: the generated WAV files load, missing or broken ones log and stay silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace rr {
namespace {

// Loads clips by asset path or from a file and checks their samples, the log and the refusals.
// Paths are written without a file extension, and repeated loads of one path share a clip. A
// failed load gives null and a log line, and an AudioSource holding that null clip simply does not
// play.
TEST(AudioClipTest, GeneratedEffectsAndMusicLoadAsAudibleMonoClips) {
  struct Case {
    const char* path;
    float minSeconds, maxSeconds;
  } cases[] = {
      {"Audio/Click_Simple", 0.03f, 0.3f},
      {"Audio/You Win", 1.f, 5.f},
      {"Audio/RaceCountdown", 3.2f, 5.f},  // beeps on "3", "2", "1" and "GO!", a second apart
      {"Audio/Music/Race_Track_01", 15.f, 60.f},
      {"Audio/Music/Menu_Loop_A_02", 5.f, 60.f},
  };
  for (auto& c : cases) {
    auto clip = AudioClip::Load(c.path);
    ASSERT_NE(clip, nullptr) << c.path;
    EXPECT_EQ(clip->channels(), 1) << c.path;
    EXPECT_EQ(clip->frequency(), 22050) << c.path;
    EXPECT_GE(clip->length(), c.minSeconds) << c.path;
    EXPECT_LE(clip->length(), c.maxSeconds) << c.path;
    float peak = 0;
    double sq = 0;
    for (float s : clip->samples()) {
      peak = std::max(peak, std::abs(s));
      // Summed in double: a 60 s clip has about 1.3 million samples, and a float sum would lose
      // the small squares.
      sq += double(s) * s;
    }
    const double rms = std::sqrt(sq / static_cast<double>(clip->samples().size()));
    EXPECT_GT(peak, 0.5f) << c.path << " is near silent";
    EXPECT_LE(peak, 1.f) << c.path;
    // Catches a clip that is silent but for a click, which the peak alone would accept: one full
    // sample in a second of 22050 gives an rms of only 0.007.
    EXPECT_GT(rms, 0.01) << c.path;
  }
  EXPECT_EQ(AudioClip::Load("Audio/Click_Simple"), AudioClip::Load("Audio/Click_Simple")) << "loaded once, shared";
}

TEST(AudioClipTest, MissingOrBrokenClipLogsAndItsPlayerStaysSilent) {
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8);
  // Captures the log in memory so the messages can be read back. The sink goes on at the end of
  // the list, which is why pop_back below removes this one.
  spdlog::default_logger()->sinks().push_back(sink);
  EXPECT_EQ(AudioClip::Load("Audio/No Such Sound"), nullptr);
  const auto broken = std::filesystem::temp_directory_path() / "rr_audio_broken.wav";
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // FromFile opens it.
  std::ofstream(broken) << "not a wave file";
  EXPECT_EQ(AudioClip::FromFile(broken.string(), "broken"), nullptr);
  std::filesystem::remove(broken);
  spdlog::default_logger()->sinks().pop_back();
  auto lines = sink->last_formatted();
  // Exactly one line per failed load; the assertion also guards the two indexed reads below.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("No Such Sound"), std::string::npos);
  EXPECT_NE(lines[1].find("broken"), std::string::npos);

  World world;
  auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
  s->clip = AudioClip::Load("Audio/No Such Sound");
  s->Play();
  world.Tick(0.1f);
  EXPECT_FALSE(s->isPlaying());
}

// Tries both ways out of a folder: climbing with ".." and an absolute path, which replaces the
// base when std::filesystem joins the two.
TEST(AudioClipTest, AssetPathsCannotLeaveTheAssetFolders) {
  EXPECT_EQ(AudioClip::Load("../Audio/Click_Simple"), nullptr);
  EXPECT_EQ(AudioClip::Load("/etc/passwd"), nullptr);
}

}  // namespace
}  // namespace rr
