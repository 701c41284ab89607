/*
 * Renders notes and drum hits as samples and mixes them into one mono buffer. Note and the drum
 * methods compute a voice sample by sample and pass it to Add, which sums it in place and decides
 * whether a tail past the end wraps or is dropped. Finish runs once, after the last voice, because
 * it clips, scales and may fade the whole mix. Snare and Hat draw from one noise generator with a
 * fixed seed, so the same calls in the same order give the same samples.
 */
#include "tools/Synth.h"

#include <algorithm>
#include <cmath>

namespace rr::gen {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Removes the step discontinuity of naive saw and square waves (less aliasing at this rate).
double PolyBlep(double t, double dt) {
  // t is the phase in 0..1 and dt its advance per sample. The correction goes from -1 to 0 just
  // after the wrap and from 0 to 1 just before it, so a saw passes through 0 there instead of
  // jumping.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Osc(Wave w, double phase, double dt) {
  switch (w) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    // Runs from -1 at phase 0 to 1 at phase 0.5 and back; it has no step, so it needs no
    // correction.
    case Wave::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Wave::Square: {
      double v = phase < 0.5 ? 1.0 : -1.0;
      v += PolyBlep(phase, dt);
      // Shifting the phase by 0.5 moves the falling edge to the wrap point, where PolyBlep can
      // smooth it. Pulse25 shifts by 0.75 because its edge is at 0.25.
      v -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
      return v;
    }
    case Wave::Pulse25: {
      double v = phase < 0.25 ? 1.0 : -1.0;
      v += PolyBlep(phase, dt);
      v -= PolyBlep(std::fmod(phase + 0.75, 1.0), dt);
      return v;
    }
  }
  return 0;
}
}  // namespace

// Note 69 is 440 Hz and twelve semitones double the frequency, so 81 gives 880 Hz.
float MidiToHz(float midi) { return 440.f * std::pow(2.f, (midi - 69.f) / 12.f); }

// At least one sample is kept even for zero seconds, so the modulo in Add never divides by zero.
Buffer::Buffer(double seconds, bool wrap)
    : s_(static_cast<size_t>(std::max(1.0, std::round(seconds * kRate))), 0.f), wrap_(wrap) {}

void Buffer::Add(long long index, float v) {
  const auto n = static_cast<long long>(s_.size());
  if (index < 0) return;
  if (index >= n) {
    if (!wrap_) return;
    index %= n;
  }
  s_[static_cast<size_t>(index)] += v;
}

void Buffer::Note(double start, double hold, float hz, const Tone& t, float gain) {
  const double total = hold + t.release;
  const long long first = static_cast<long long>(std::llround(start * kRate));
  const long long count = static_cast<long long>(total * kRate);
  // The second voice starts at another phase so that the two do not begin in step. Phases are
  // accumulated rather than computed from time, which keeps the wave continuous while the pitch
  // moves.
  double ph1 = 0, ph2 = 0.37, phm = 0;
  float lp = 0;
  const double detuneRatio = std::pow(2.0, t.detune / 1200.0);
  float releaseFrom = 0;
  for (long long i = 0; i < count; ++i) {
    const double time = static_cast<double>(i) / kRate;
    // Envelope: attack, decay to sustain, and from the note-off a release from wherever it was.
    float env;
    if (time < t.attack) env = static_cast<float>(time / t.attack);
    else env = t.sustain + (1.f - t.sustain) * std::exp(-static_cast<float>(time - t.attack) / std::max(t.decay, 1e-4f));
    // Remembers the last held level, so a note released during its attack fades from there without
    // a jump. A hold of 0 leaves this at 0 and the note silent.
    if (time < hold) releaseFrom = env;
    else env = releaseFrom * std::max(0.f, 1.f - static_cast<float>(time - hold) / std::max(t.release, 1e-4f));

    double f = hz;
    if (t.glideFrom > 0) f *= 1.0 + (t.glideFrom - 1.0) * std::exp(-time / std::max(t.glideTime, 1e-4f));
    // The vibrato depth grows from none to full over the first 0.25 s.
    if (t.vibratoHz > 0) f *= std::pow(2.0, t.vibratoCents / 1200.0 * std::sin(kTwoPi * t.vibratoHz * time) * std::min(1.0, time * 4));
    const double dt = f / kRate;
    double pm = 0;
    if (t.fmRatio > 0) {
      phm = std::fmod(phm + dt * t.fmRatio, 1.0);
      pm = t.fmIndex * std::exp(-time / std::max(t.decay, 1e-4f)) * std::sin(kTwoPi * phm);
    }
    ph1 = std::fmod(ph1 + dt, 1.0);
    double v = t.fmRatio > 0 ? std::sin(kTwoPi * ph1 + pm) : Osc(t.wave, ph1, dt);
    if (t.detune != 0) {
      ph2 = std::fmod(ph2 + dt * detuneRatio, 1.0);
      v = 0.5 * (v + Osc(t.wave, ph2, dt * detuneRatio));
    }
    float out = static_cast<float>(v);
    if (t.cutoff > 0) {
      const float fc = std::min(t.cutoff + t.cutoffEnv * std::exp(-static_cast<float>(time) / std::max(t.decay, 1e-4f)), kRate * 0.45f);
      // One-pole coefficient for cutoff fc: 2500 Hz gives about 0.51, so each sample moves roughly
      // halfway to the input.
      const float a = 1.f - std::exp(-static_cast<float>(kTwoPi) * fc / kRate);
      lp += a * (out - lp);
      out = lp;
    }
    Add(first + i, out * env * gain);
  }
}

void Buffer::Kick(double start, float gain) {
  const long long first = static_cast<long long>(std::llround(start * kRate));
  double ph = 0;
  for (long long i = 0; i < kRate * 0.35; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The pitch drops from 168 Hz towards 48 Hz, which makes the thud; the amplitude ramps up over
    // 0.5 ms to avoid a click.
    const double f = 48 + 120 * std::exp(-t * 28);
    ph += f / kRate;
    const double amp = std::exp(-t * 9) * std::min(1.0, t * 2000);
    Add(first + i, static_cast<float>(std::sin(kTwoPi * ph) * amp) * gain);
  }
}

void Buffer::Snare(double start, float gain) {
  const long long first = static_cast<long long>(std::llround(start * kRate));
  double ph = 0;
  float lp = 0;
  for (long long i = 0; i < kRate * 0.22; ++i) {
    const double t = static_cast<double>(i) / kRate;
    ph += (180 + 60 * std::exp(-t * 40)) / kRate;
    const float body = static_cast<float>(std::sin(kTwoPi * ph) * std::exp(-t * 22));
    const float n = noise_.Signed();
    lp += 0.35f * (n - lp);  // keep the rattle soft: band-limited, not a hiss
    const float rattle = (n - lp) * 0.5f * static_cast<float>(std::exp(-t * 18));
    Add(first + i, (body * 0.7f + rattle * 0.55f) * gain);
  }
}

void Buffer::Hat(double start, float gain, bool open) {
  const long long first = static_cast<long long>(std::llround(start * kRate));
  const double decay = open ? 14 : 55;
  float lp = 0;
  // Metallic: a few inharmonic squares plus a little high-passed noise.
  const double ratios[] = {1.0, 1.342, 1.2312, 1.6532, 1.9523, 2.1523};
  for (long long i = 0; i < kRate * (open ? 0.3 : 0.08); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double m = 0;
    // Only the sign of each sine is kept, so m stays within -6..6 and the division below brings it
    // to -1..1.
    for (double r : ratios) m += std::sin(kTwoPi * 3200.0 * r * t) > 0 ? 1 : -1;
    const float n = noise_.Signed();
    lp += 0.6f * (n - lp);
    const float v = static_cast<float>(m / 6.0) * 0.5f + (n - lp) * 0.5f;
    Add(first + i, v * static_cast<float>(std::exp(-t * decay)) * gain);
  }
}

void Buffer::Finish(float peak) {
  float max = 0;
  for (float& v : s_) {
    v = std::tanh(v);
    max = std::max(max, std::abs(v));
  }
  // A silent buffer stays silent instead of dividing by zero.
  if (max > 0)
    for (float& v : s_) v *= peak / max;
  if (!wrap_) {
    // A few ms of fade at both ends: no clicks when a sound starts or is cut.
    const size_t fade = std::min<size_t>(s_.size() / 2, kRate / 200);
    for (size_t i = 0; i < fade; ++i) {
      const float g = static_cast<float>(i) / fade;
      s_[i] *= g;
      s_[s_.size() - 1 - i] *= g;
    }
  }
}

}  // namespace rr::gen
