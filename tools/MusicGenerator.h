#pragma once
// Procedural music loops: chords, bass, drums, an arpeggio and a lead, built bar by bar from a
// seeded style, so every build writes the same files. Note tails wrap round, so the loops are
// seamless.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/SoundEffects.h"

namespace rr::gen {

struct SongStyle {
  std::string name;               // file name under Audio/Music/
  std::uint32_t seed = 1;         // melody and variation
  float bpm = 120;                // beats/min, four beats a bar
  int root = 60;                  // MIDI note of the key's tonic
  bool minor = false;
  std::array<int, 4> progression{0, 4, 5, 3};  // scale degrees, one chord a bar
  int bars = 16;                  // 4 = a short loop (everything plays from the first bar)
  int drums = 0;                  // 0 four-on-the-floor, 1 backbeat, 2 half-time, 3 bouncy
  int bass = 0;                   // 0 eighths, 1 syncopated, 2 walking, 3 off-beat
  bool arp = true;
  bool lead = true;
  Wave leadWave = Wave::Square;
};

Buffer MakeSong(const SongStyle& style);

// The seven race tracks (two short loops first, then five full-length ones), the menu song and
// the two menu loops.
std::vector<SongStyle> GameSongs();

}  // namespace rr::gen
