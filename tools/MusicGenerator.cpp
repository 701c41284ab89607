#include "tools/MusicGenerator.h"

#include <algorithm>
#include <cmath>

namespace rr::gen {

namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Drum grids, 16 steps a bar: 'k' kick, 's' snare, 'h' closed hat, 'o' open hat, 'x' kick + hat.
constexpr const char* kDrums[4][3] = {
    {"k...k...k...k...", "....s.......s...", "..h...h...h...h."},
    {"k.....k.k.......", "....s.......s...", "h.h.h.h.h.h.h.h."},
    {"k.........k.....", "........s.......", "h.h.h.h.h.h.h.ho"},
    {"k......kk.......", "....s.......s..s", "h.hhh.h.h.hhh.h."},
};

// Bass grids: digit = chord tone (0 root, 1 third, 2 fifth, 3 octave), '.' rest.
constexpr const char* kBass[4] = {"0.0.0.3.0.0.0.3.", "0..0..2.0..0..3.", "0...1...2...3...", "..0...0...0...3."};

// Lead rhythms over one bar: 'n' starts a note that lasts until the next mark.
constexpr const char* kRhythms[6] = {"n.n.n...n.n.n...", "n...n.n.n...n...", "n.nn..n.n.nn....",
                                     "n..n..n.n.......", "n.n.n.n.n...n.n.", "n...n...n.n.n..."};

struct Key {
  int root;
  const int* scale;
  int Midi(int degree) const {
    const int oct = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return root + 12 * oct + scale[degree - 7 * oct];
  }
};

bool IsChordTone(int degree, int chord) {
  const int r = ((degree - chord) % 7 + 7) % 7;
  return r == 0 || r == 2 || r == 4;  // root, third or fifth
}

}  // namespace

Buffer MakeSong(const SongStyle& st) {
  const double beat = 60.0 / st.bpm;
  const double step = beat / 4;
  const double bar = beat * 4;
  Buffer b(bar * st.bars, true);
  const Key key{st.root, st.minor ? kMinor : kMajor};
  Rng rng(st.seed);

  Tone pad{.wave = Wave::Saw, .attack = 0.12f, .decay = 0.6f, .sustain = 0.7f, .release = 0.35f, .cutoff = 1100, .detune = 14};
  Tone bassTone{.wave = Wave::Saw, .attack = 0.004f, .decay = 0.12f, .sustain = 0.5f, .release = 0.05f, .cutoff = 380, .cutoffEnv = 900};
  Tone arpTone{.wave = Wave::Pulse25, .attack = 0.002f, .decay = 0.07f, .sustain = 0.15f, .release = 0.06f, .cutoff = 1800, .cutoffEnv = 2500};
  Tone leadTone{.wave = st.leadWave, .attack = 0.01f, .decay = 0.15f, .sustain = 0.6f, .release = 0.08f, .cutoff = 2600, .cutoffEnv = 1500, .vibratoHz = 5.5f, .vibratoCents = 12};

  // The lead: a two-bar motif, answered with a varied copy, made anew for each 4-bar phrase.
  int degree = 7 + rng.Below(3);
  std::vector<int> motif;

  for (int barIndex = 0; barIndex < st.bars; ++barIndex) {
    const double t0 = barIndex * bar;
    const int chord = st.progression[barIndex % 4];
    const int section = st.bars >= 16 ? (barIndex / 4) % 4 : 3;  // short loops play everything
    const bool withSnare = section >= 1;
    const bool withArp = st.arp && (section == 1 || section == 3);
    const bool withLead = st.lead && section >= 2;

    // Chords: a triad around middle C, voiced close to the tonic.
    for (int k = 0; k < 3; ++k) {
      int midi = key.Midi(chord + 2 * k);
      while (midi > st.root + 10) midi -= 12;
      while (midi < st.root - 3) midi += 12;
      b.Note(t0, bar * 0.96, MidiToHz(static_cast<float>(midi)), pad, 0.09f);
    }

    // Bass.
    const char* bp = kBass[st.bass & 3];
    for (int s = 0; s < 16; ++s) {
      if (bp[s] == '.') continue;
      const int tone = bp[s] - '0';
      const int midi = tone == 3 ? key.Midi(chord) - 12 : key.Midi(chord + 2 * tone) - 24;
      b.Note(t0 + s * step, step * 1.6, MidiToHz(static_cast<float>(midi)), bassTone, 0.32f);
    }

    // Drums; the last bar of every phrase gets a small snare fill.
    const auto& dp = kDrums[st.drums & 3];
    const bool fill = withSnare && barIndex % 4 == 3;
    for (int s = 0; s < 16; ++s) {
      const double t = t0 + s * step;
      if (dp[0][s] == 'k') b.Kick(t, 0.75f);
      if (withSnare && dp[1][s] == 's') b.Snare(t, 0.4f);
      if (fill && s >= 13) b.Snare(t, 0.22f + 0.06f * (s - 13));
      if (dp[2][s] == 'h') b.Hat(t, 0.07f);
      if (dp[2][s] == 'o') b.Hat(t, 0.06f, true);
    }
    if (barIndex % 8 == 0 && withSnare) b.Hat(t0, 0.07f, true);

    // Arpeggio: chord tones up and down in sixteenths, an octave above the pad.
    if (withArp) {
      const int order[8] = {0, 1, 2, 3, 2, 1, 0, 1};
      for (int s = 0; s < 16; ++s) {
        const int idx = order[s % 8];
        const int midi = idx == 3 ? key.Midi(chord) + 12 + 12 : key.Midi(chord + 2 * idx) + 12;
        b.Note(t0 + s * step, step * 0.7, MidiToHz(static_cast<float>(midi)), arpTone, 0.07f);
      }
    }

    // Lead.
    if (withLead) {
      const int phraseBar = barIndex % 4;
      if (phraseBar == 0) motif.clear();
      const char* rhythm = kRhythms[(st.seed + static_cast<unsigned>(barIndex / 4) * 7 + static_cast<unsigned>(phraseBar % 2)) % 6];
      std::vector<int> starts;
      for (int s = 0; s < 16; ++s)
        if (rhythm[s] == 'n') starts.push_back(s);
      for (size_t n = 0; n < starts.size(); ++n) {
        const int s = starts[n];
        const int end = n + 1 < starts.size() ? starts[n + 1] : 16;
        const size_t slot = static_cast<size_t>(phraseBar % 2) * 16 + static_cast<size_t>(s);
        if (phraseBar < 2) {
          degree += rng.Below(5) - 2;  // steps and small leaps
          degree = std::clamp(degree, 4, 13);
          motif.resize(std::max(motif.size(), slot + 1), 0);
          motif[slot] = degree;
        } else {
          // The answer repeats the motif, nudged so strong beats sit on the new chord.
          degree = slot < motif.size() && motif[slot] ? motif[slot] : degree;
          if (phraseBar == 3 && n + 1 == starts.size()) degree = 7 + (chord % 7 == 0 ? 0 : 2);
        }
        int d = degree;
        if (s % 4 == 0)
          while (!IsChordTone(d, chord)) ++d;
        const double len = std::min(end - s, 4) * step * 0.9;
        b.Note(t0 + s * step, len, MidiToHz(static_cast<float>(key.Midi(d) + 12)), leadTone, 0.16f);
      }
    }
  }
  b.Finish(0.85f);
  return b;
}

std::vector<SongStyle> GameSongs() {
  std::vector<SongStyle> s;
  // Race: two short loops, then five full-length tracks.
  s.push_back({.name = "Race_Short_01", .seed = 11, .bpm = 132, .root = 62, .progression = {0, 4, 5, 3}, .bars = 4, .drums = 0, .bass = 0});
  s.push_back({.name = "Race_Short_02", .seed = 12, .bpm = 124, .root = 57, .minor = true, .progression = {0, 5, 2, 6}, .bars = 4, .drums = 1, .bass = 1});
  s.push_back({.name = "Race_Track_01", .seed = 21, .bpm = 128, .root = 60, .progression = {0, 4, 5, 3}, .bars = 16, .drums = 0, .bass = 0});
  s.push_back({.name = "Race_Track_02", .seed = 22, .bpm = 136, .root = 64, .minor = true, .progression = {0, 5, 2, 6}, .bars = 16, .drums = 1, .bass = 1});
  s.push_back({.name = "Race_Track_03", .seed = 23, .bpm = 120, .root = 65, .progression = {0, 5, 3, 4}, .bars = 16, .drums = 3, .bass = 2, .leadWave = Wave::Triangle});
  s.push_back({.name = "Race_Track_04", .seed = 24, .bpm = 140, .root = 59, .minor = true, .progression = {0, 3, 6, 4}, .bars = 16, .drums = 0, .bass = 3});
  s.push_back({.name = "Race_Track_05", .seed = 25, .bpm = 126, .root = 67, .progression = {3, 4, 2, 5}, .bars = 16, .drums = 1, .bass = 1, .leadWave = Wave::Saw});
  // Menu: a relaxed song and two lighter loops.
  s.push_back({.name = "Menu_Song", .seed = 31, .bpm = 104, .root = 60, .progression = {0, 5, 3, 4}, .bars = 16, .drums = 2, .bass = 2, .leadWave = Wave::Triangle});
  s.push_back({.name = "Menu_Loop_A_01", .seed = 41, .bpm = 100, .root = 65, .progression = {0, 3, 5, 4}, .bars = 8, .drums = 2, .bass = 3, .lead = false});
  s.push_back({.name = "Menu_Loop_A_02", .seed = 42, .bpm = 100, .root = 65, .progression = {5, 3, 0, 4}, .bars = 8, .drums = 3, .bass = 0, .arp = false, .leadWave = Wave::Triangle});
  return s;
}

}  // namespace rr::gen
