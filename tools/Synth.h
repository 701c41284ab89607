#pragma once
// Small deterministic synthesiser for the generated sounds and music: oscillators, envelopes, a
// one-pole filter and a mono sample buffer that can wrap note tails around its end (seamless loops).
#include <cstdint>
#include <vector>

namespace rr::gen {

constexpr int kRate = 22050;  // samples/s of every generated sound

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

// One instrument voice; every time is in seconds.
struct Tone {
  Wave wave = Wave::Sine;
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;          // 0..1 of the peak
  float release = 0.08f;
  float cutoff = 0;              // Hz of the low-pass; 0 = open
  float cutoffEnv = 0;           // Hz added at the attack, decaying with `decay`
  float detune = 0;              // cents of a second voice (0 = single voice)
  float vibratoHz = 0;
  float vibratoCents = 0;
  float glideFrom = 0;           // ratio of the start pitch (2 = an octave above), 0 = none
  float glideTime = 0.05f;
  float fmRatio = 0;             // bell-like FM: modulator ratio (0 = off)
  float fmIndex = 0;             // and depth, decaying with `decay`
};

// Deterministic random numbers independent of the standard library's distributions.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : s_(seed * 2654435761u + 1) {}
  std::uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.f; }  // 0..1
  float Signed() { return Unit() * 2.f - 1.f; }

 private:
  std::uint32_t s_;
};

float MidiToHz(float midi);

class Buffer {
 public:
  // `wrap`: tails past the end continue at the start (music loops); otherwise they are cut.
  Buffer(double seconds, bool wrap);

  // A pitched note: starts at `start` s, held for `hold` s, then released.
  void Note(double start, double hold, float hz, const Tone& tone, float gain);
  // Drum voices, all short.
  void Kick(double start, float gain);
  void Snare(double start, float gain);
  void Hat(double start, float gain, bool open = false);

  void Add(long long index, float v);
  // Soft-clips and scales so that the peak reaches `peak`; fades the ends of one-shot sounds.
  void Finish(float peak);
  const std::vector<float>& samples() const { return s_; }
  double seconds() const { return static_cast<double>(s_.size()) / kRate; }

 private:
  std::vector<float> s_;
  bool wrap_;
  Rng noise_{99};
};

}  // namespace rr::gen
