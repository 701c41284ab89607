// Writes the generated assets into the build's asset folder: sound effects (Audio/*.wav), music
// loops (Audio/Music/*.wav), UI sprites and the menu's pictures (Images/*.png), and the house ads'
// art (Ads/*.png).
//   gen_assets OUTPUT_DIR
#include <cstdio>
#include <filesystem>

#include "tools/AdCreatives.h"
#include "tools/MenuImages.h"
#include "tools/MusicGenerator.h"
#include "tools/SoundEffects.h"
#include "tools/Sprites.h"
#include "tools/WavFile.h"

// Runs the generators in turn and writes their WAV and PNG files under the one folder named on the
// command line. A failed write is reported and counted, and the remaining files are still
// attempted, so one run lists all the failures. The exit status is 2 for wrong usage, 1 if a write
// failed and 0 otherwise.
int main(int argc, char** argv) {
  using namespace rr::gen;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  // Creating Audio/Music also creates Audio, which the sound effects need. The error_code overload
  // reports failure without throwing, so the run carries on to the write checks.
  for (const char* dir : {"Audio/Music", "Images", "Ads"}) std::filesystem::create_directories(out / dir, ec);
  int failures = 0;
  auto check = [&](bool ok, const std::filesystem::path& p) {
    if (!ok) {
      std::fprintf(stderr, "gen_assets: cannot write %s\n", p.string().c_str());
      ++failures;
    }
  };
  for (auto& s : MakeSoundEffects()) {
    auto p = out / "Audio" / (s.name + ".wav");
    check(WriteWav(p, s.sound.samples(), kRate), p);
  }
  for (auto& style : GameSongs()) {
    auto p = out / "Audio" / "Music" / (style.name + ".wav");
    check(WriteWav(p, MakeSong(style).samples(), kRate), p);
  }
  for (auto& s : MakeSprites()) {
    auto p = out / "Images" / (s.name + ".png");
    check(s.image.WritePng(p.string()), p);
  }
  for (auto& s : MakeMenuImages()) {
    auto p = out / "Images" / (s.name + ".png");
    check(s.image.WritePng(p.string()), p);
  }
  for (auto& s : MakeAdCreatives()) {
    auto p = out / "Ads" / (s.name + ".png");
    check(s.image.WritePng(p.string()), p);
  }
  return failures ? 1 : 0;
}
