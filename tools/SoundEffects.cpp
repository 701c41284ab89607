/*
 * Builds short sound effects in code and returns them as named buffers. Each builder opens a
 * Buffer of fixed length, describes its timbres as Tone values, lays notes, drum hits or raw
 * samples at times in seconds from the start, and calls Finish as the last step before returning.
 * Buffers are created with false where the songs pass true for looping, so each length has to
 * leave room for the last note's release. The public function at the end runs the builders and
 * pairs each result with its name.
 */
#include "tools/SoundEffects.h"

#include <cmath>

namespace rr::gen {

namespace {

// Pitches here are plain hertz, not MIDI notes: the body at 625 sits exactly an octave under the
// 1250 click.
Buffer ClickSimple() {
  Buffer b(0.09, false);
  Tone t{.wave = Wave::Sine, .attack = 0.001f, .decay = 0.018f, .sustain = 0, .release = 0.02f, .glideFrom = 1.5f, .glideTime = 0.01f};
  b.Note(0, 0.05, 1250, t, 0.8f);
  Tone body{.wave = Wave::Triangle, .attack = 0.001f, .decay = 0.03f, .sustain = 0, .release = 0.02f};
  b.Note(0, 0.04, 625, body, 0.35f);
  b.Finish(0.7f);
  return b;
}

Buffer ClickSpecial() {
  Buffer b(0.28, false);
  Tone t{.wave = Wave::Square, .attack = 0.002f, .decay = 0.06f, .sustain = 0.2f, .release = 0.06f, .cutoff = 2500, .cutoffEnv = 3000};
  // The two square notes are a fifth apart (79 to 86), and the bell starts together with the
  // second one, a fourth above it.
  b.Note(0.00, 0.05, MidiToHz(79), t, 0.45f);  // G5
  b.Note(0.06, 0.10, MidiToHz(86), t, 0.5f);   // D6
  Tone bell{.attack = 0.001f, .decay = 0.12f, .sustain = 0, .release = 0.1f, .fmRatio = 3.5f, .fmIndex = 2};
  b.Note(0.06, 0.1, MidiToHz(91), bell, 0.25f);
  b.Finish(0.75f);
  return b;
}

Buffer Purchase() {
  // Cash-register flourish: a quick rising arpeggio that lands on a bright chord.
  Buffer b(0.9, false);
  Tone pluck{.wave = Wave::Pulse25, .attack = 0.002f, .decay = 0.08f, .sustain = 0.25f, .release = 0.12f, .cutoff = 3000, .cutoffEnv = 3000};
  const int notes[] = {76, 79, 83, 88};
  // Spacing and length are both 0.06 s, so the plucks run end to end at 0, 0.06, 0.12 and 0.18.
  for (int i = 0; i < 4; ++i) b.Note(0.06 * i, 0.06, MidiToHz(notes[i]), pluck, 0.4f);
  Tone bell{.attack = 0.001f, .decay = 0.35f, .sustain = 0, .release = 0.3f, .fmRatio = 2.0f, .fmIndex = 1.5f};
  // 0.24 is the next slot of the 0.06 s grid, so the chord falls in rhythm. Held to 0.54 with a
  // 0.3 s release, it fades by 0.84, inside the 0.9 s buffer.
  for (int n : {88, 92, 95}) b.Note(0.24, 0.3, MidiToHz(n), bell, 0.3f);
  b.Finish(0.8f);
  return b;
}

Buffer Jump() {
  Buffer b(0.35, false);
  Tone t{.wave = Wave::Square, .attack = 0.003f, .decay = 0.2f, .sustain = 0.4f, .release = 0.08f, .cutoff = 2200, .cutoffEnv = 1500, .glideFrom = 0.45f, .glideTime = 0.07f};
  b.Note(0, 0.22, MidiToHz(74), t, 0.5f);
  b.Finish(0.75f);
  return b;
}

Buffer Speed() {
  // A rising rush: a sweeping saw under a fast run of fifths.
  Buffer b(0.75, false);
  Tone sweep{.wave = Wave::Saw, .attack = 0.02f, .decay = 0.4f, .sustain = 0.5f, .release = 0.2f, .cutoff = 900, .cutoffEnv = 2500, .detune = 12, .glideFrom = 0.35f, .glideTime = 0.18f};
  b.Note(0, 0.45, MidiToHz(67), sweep, 0.4f);
  Tone blip{.wave = Wave::Triangle, .attack = 0.002f, .decay = 0.05f, .sustain = 0.3f, .release = 0.05f};
  const int run[] = {67, 74, 79, 86, 91};
  // The run starts at 0.05 and its last blip ends at 0.05 + 0.28 + 0.05 = 0.38, before the sweep
  // lets go at 0.45.
  for (int i = 0; i < 5; ++i) b.Note(0.05 + 0.07 * i, 0.05, MidiToHz(run[i]), blip, 0.35f);
  b.Finish(0.8f);
  return b;
}

Buffer Coins() {
  Buffer b(0.5, false);
  Tone t{.wave = Wave::Square, .attack = 0.001f, .decay = 0.12f, .sustain = 0.3f, .release = 0.15f, .cutoff = 4000};
  // The first note ends at 0.07 just as the second begins, a fourth higher and held about three
  // times as long.
  b.Note(0.00, 0.07, MidiToHz(83), t, 0.4f);  // B5
  b.Note(0.07, 0.22, MidiToHz(88), t, 0.45f); // E6
  b.Finish(0.75f);
  return b;
}

Buffer Stars() {
  // Sparkle: bell tones climbing a major chord, each ringing on.
  Buffer b(1.0, false);
  Tone bell{.attack = 0.001f, .decay = 0.3f, .sustain = 0, .release = 0.4f, .fmRatio = 3.0f, .fmIndex = 2.5f};
  const int notes[] = {84, 88, 91, 96, 100};
  // Starts are 0.06 s apart but notes last 0.25 s, so they overlap: the fifth enters at 0.24, just
  // before the first is released.
  for (int i = 0; i < 5; ++i) b.Note(0.06 * i, 0.25, MidiToHz(notes[i]), bell, 0.3f);
  b.Finish(0.75f);
  return b;
}

Buffer Punch() {
  Buffer b(0.3, false);
  Tone thump{.wave = Wave::Sine, .attack = 0.001f, .decay = 0.07f, .sustain = 0, .release = 0.08f, .glideFrom = 3.0f, .glideTime = 0.03f};
  // Thump, smack and kick all start at 0 so that they merge into one hit; delaying one would split
  // it.
  b.Note(0, 0.12, 70, thump, 1.0f);
  Tone smack{.wave = Wave::Square, .attack = 0.001f, .decay = 0.02f, .sustain = 0, .release = 0.02f, .cutoff = 1500, .glideFrom = 2.0f, .glideTime = 0.01f};
  b.Note(0, 0.03, 220, smack, 0.5f);
  b.Kick(0, 0.6f);
  b.Finish(0.9f);
  return b;
}

Buffer GlassBreak() {
  // A pane giving way: a burst of bright noise for the crack, then tinkling shards, high bell
  // tones scattered over half a second, each a little quieter.
  Buffer b(0.9, false);
  // The fixed seed gives the same shards on each run. Noise and shards draw from this one
  // generator in turn, so changing the length of the noise or the sample rate also moves and
  // retunes the shards.
  Rng rng(17);
  for (long long i = 0; i < static_cast<long long>(0.08 * kRate); ++i) {
    // Falls from 1 to 0 across the burst and is squared below, so the noise drops quickly: halfway
    // through, 0.5 squared leaves a quarter of the level.
    const float fade = 1.f - static_cast<float>(i) / (0.08f * kRate);
    b.Add(i, rng.Signed() * 0.6f * fade * fade);
  }
  Tone crack{.wave = Wave::Square, .attack = 0.001f, .decay = 0.03f, .sustain = 0, .release = 0.03f, .cutoff = 6000, .glideFrom = 1.6f, .glideTime = 0.02f};
  b.Note(0, 0.04, 1800, crack, 0.35f);
  Tone shard{.attack = 0.001f, .decay = 0.08f, .sustain = 0, .release = 0.12f, .fmRatio = 4.1f, .fmIndex = 1.8f};
  for (int i = 0; i < 9; ++i) {
    // The random shift of up to 0.02 s is smaller than the 0.055 s spacing, so shards stay in
    // order while sounding uneven.
    const double at = 0.03 + 0.055 * i + 0.02 * rng.Unit();
    // Loudness goes from 0.32 down to 0.12 at the ninth shard. The formula turns negative from i =
    // 13, so a longer loop needs a gentler slope.
    b.Note(at, 0.04, MidiToHz(96.f + static_cast<float>(rng.Below(12))), shard, 0.32f - 0.025f * static_cast<float>(i));
  }
  b.Finish(0.8f);
  return b;
}

Buffer RaceCountdown() {
  // Three beeps a second apart ("3", "2", "1") and a higher, longer one on "GO!".
  Buffer b(4.0, false);
  Tone beep{.wave = Wave::Square, .attack = 0.004f, .decay = 0.1f, .sustain = 0.6f, .release = 0.06f, .cutoff = 3000};
  for (int i = 0; i < 3; ++i) b.Note(i, 0.22, MidiToHz(69), beep, 0.45f);  // A4
  // A copy, so the detune added for "GO!" leaves the beeps as they are.
  Tone go = beep;
  go.detune = 8;
  b.Note(3, 0.6, MidiToHz(81), go, 0.5f);  // A5
  b.Note(3, 0.6, MidiToHz(76), go, 0.25f);
  b.Finish(0.8f);
  return b;
}

Buffer TimeUp() {
  // Falling two-tone buzzer.
  Buffer b(1.3, false);
  Tone horn{.wave = Wave::Saw, .attack = 0.01f, .decay = 0.2f, .sustain = 0.8f, .release = 0.15f, .cutoff = 1600, .detune = 10, .vibratoHz = 6, .vibratoCents = 20};
  // The first pair is a major third (67 and 71). The second, after a 0.1 s gap, is a lower minor
  // third (60 and 63), which gives the fall its gloomy turn.
  b.Note(0.0, 0.4, MidiToHz(67), horn, 0.35f);
  b.Note(0.0, 0.4, MidiToHz(71), horn, 0.25f);
  b.Note(0.5, 0.6, MidiToHz(60), horn, 0.35f);
  b.Note(0.5, 0.6, MidiToHz(63), horn, 0.25f);
  b.Finish(0.8f);
  return b;
}

Buffer YouWin() {
  // Fanfare: C-E-G, then a held C major chord with a bell on top.
  Buffer b(2.6, false);
  Tone brass{.wave = Wave::Saw, .attack = 0.02f, .decay = 0.15f, .sustain = 0.75f, .release = 0.25f, .cutoff = 1400, .cutoffEnv = 2200, .detune = 9, .vibratoHz = 5, .vibratoCents = 8};
  // The fanfare's time unit: notes start at 0, 0.16, 0.32 and 0.48, and the chord, bell and snare
  // land together on the fifth unit, 0.8 s. Changing it moves them all, but the chord's 1.2 s hold
  // and the buffer length stay fixed.
  const double bt = 0.16;
  b.Note(0 * bt, bt * 0.8, MidiToHz(72), brass, 0.35f);
  b.Note(1 * bt, bt * 0.8, MidiToHz(76), brass, 0.35f);
  b.Note(2 * bt, bt * 0.8, MidiToHz(79), brass, 0.35f);
  b.Note(3 * bt, bt * 1.5, MidiToHz(76), brass, 0.35f);
  for (int n : {72, 76, 79, 84}) b.Note(5 * bt, 1.2, MidiToHz(n), brass, 0.25f);
  b.Note(5 * bt, 1.2, MidiToHz(48), Tone{.wave = Wave::Triangle, .attack = 0.01f, .decay = 0.5f, .sustain = 0.6f, .release = 0.3f}, 0.5f);
  Tone bell{.attack = 0.001f, .decay = 0.6f, .sustain = 0, .release = 0.5f, .fmRatio = 3.5f, .fmIndex = 1.5f};
  b.Note(5 * bt, 0.8, MidiToHz(96), bell, 0.2f);
  for (int i = 0; i < 4; ++i) b.Kick(i * bt, 0.3f);
  b.Snare(5 * bt, 0.4f);
  b.Finish(0.85f);
  return b;
}

Buffer YouLose() {
  // "Wah wah wah waaah": a muted horn stepping down a semitone at a time, the last note wobbling.
  Buffer b(2.8, false);
  Tone horn{.wave = Wave::Saw, .attack = 0.03f, .decay = 0.2f, .sustain = 0.7f, .release = 0.15f, .cutoff = 700, .cutoffEnv = 900, .detune = 6};
  const int notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) b.Note(0.45 * i, 0.35, MidiToHz(notes[i]), horn, 0.45f);
  Tone last = horn;
  last.vibratoHz = 5;
  last.vibratoCents = 45;
  // 1.35 is 3 * 0.45, the next place in the loop's rhythm, and 64 continues the semitone steps 67,
  // 66, 65. The triangle beneath plays the same note two octaves down.
  b.Note(1.35, 1.0, MidiToHz(64), last, 0.45f);
  b.Note(1.35, 1.0, MidiToHz(40), Tone{.wave = Wave::Triangle, .attack = 0.02f, .decay = 0.5f, .sustain = 0.5f, .release = 0.3f}, 0.4f);
  b.Finish(0.8f);
  return b;
}

}  // namespace

// GlassBreak seeds its own generator, so adding or reordering entries here does not change its
// random draws.
std::vector<NamedSound> MakeSoundEffects() {
  std::vector<NamedSound> out;
  out.push_back({"Click_Simple", ClickSimple()});
  out.push_back({"Click_Special", ClickSpecial()});
  out.push_back({"Puchase", Purchase()});
  out.push_back({"Jump", Jump()});
  out.push_back({"Speed", Speed()});
  out.push_back({"Coins", Coins()});
  out.push_back({"Stars", Stars()});
  out.push_back({"Punch", Punch()});
  out.push_back({"GlassBreak", GlassBreak()});
  out.push_back({"RaceCountdown", RaceCountdown()});
  out.push_back({"TimeUp", TimeUp()});
  out.push_back({"You Win", YouWin()});
  out.push_back({"You Lose", YouLose()});
  return out;
}

}  // namespace rr::gen
