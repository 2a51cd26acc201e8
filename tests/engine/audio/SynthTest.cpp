/*
 * Checks the software synthesiser from its parts up to finished clips: note names, oscillators,
 * envelopes, filters, noise, single instrument notes, sequenced patterns and buffer operations.
 * Rendered samples are judged by measurement, not against stored recordings: loudness by root mean
 * square, pitch by counting zero crossings, and length by sample count. The two helpers at the top
 * do the measuring for several tests. Where a message is expected, the log sink is swapped for a
 * counter and put back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/BiquadFilter.h"
#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Instrument.h"
#include "engine/audio/synth/NoiseGenerator.h"
#include "engine/audio/synth/NoteSequencer.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/SampleBuffer.h"
#include "engine/core/Log.h"

namespace {

using engine::BiquadFilter;
using engine::Envelope;
using engine::Instrument;
using engine::NoteSequencer;
using engine::Oscillator;
using engine::SampleBuffer;
using engine::Waveform;

constexpr int kRate = 22050;

// Sums in double so that many small squares do not lose precision. An empty span gives 0 instead
// of dividing by zero.
float Rms(std::span<const float> s) {
  double sum = 0.0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Counts steps from below zero to zero or above, which happens once per cycle for a plain wave. A
// cycle that begins on the very first sample is missed, since nothing comes before it, so callers
// allow a small margin.
int RisingZeroCrossings(std::span<const float> s) {
  int n = 0;
  for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
  return n;
}

TEST(AudioSynth, NoteNamesAndFrequencies) {
  struct Case {
    const char* name;
    int midi;
  };
  // Numbers follow 12 * (octave + 1) + step, so A#3 is 12 * 4 + 10 = 58, the same key as Bb3. -1
  // means the name was refused: an unknown or lower-case letter, a missing or malformed octave, or
  // a note above 127, as A10 would be 141.
  const Case cases[] = {{"C4", 60}, {"A4", 69}, {"A#3", 58}, {"Bb3", 58}, {"C-1", 0}, {"G9", 127},
                        {"E5", 76}, {"H4", -1}, {"C", -1},   {"C#x", -1}, {"c4", -1}, {"A10", -1}};
  for (const Case& c : cases) EXPECT_EQ(NoteSequencer::ParseNote(c.name), c.midi) << c.name;
  EXPECT_FLOAT_EQ(NoteSequencer::Frequency(69), 440.0f);
  // 81 is twelve semitones above 69, which doubles the frequency.
  EXPECT_NEAR(NoteSequencer::Frequency(81), 880.0f, 1e-3f);
  EXPECT_NEAR(NoteSequencer::Frequency(60), 261.626f, 1e-2f);
}

TEST(AudioSynth, EveryWaveformKeepsItsPitchAndRange) {
  for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
    Oscillator osc(w, kRate);
    std::vector<float> s(kRate, 0.0f);
    // One second at 441 Hz, so the number of crossings is the pitch itself, give or take the
    // cycles cut at either end.
    osc.Render(s, 441.0f, 441.0f);
    const int crossings = RisingZeroCrossings(s);
    EXPECT_NEAR(crossings, 441, 2) << static_cast<int>(w);
    for (float v : s) ASSERT_LE(std::fabs(v), 1.2f);
  }
  Oscillator glide(Waveform::Sine, kRate);
  std::vector<float> s(kRate, 0.0f);
  glide.Render(s, 200.0f, 800.0f);
  const int early = RisingZeroCrossings(std::span<const float>(s).first(kRate / 10));
  const int late = RisingZeroCrossings(std::span<const float>(s).last(kRate / 10));
  // The pitch is near 200 Hz in the first tenth and near 800 Hz in the last, a ratio of about
  // four. It is already moving within each window, so the test asks for a factor of three.
  EXPECT_GT(late, early * 3);
}

TEST(AudioSynth, EnvelopeRisesHoldsAndReleases) {
  // Attack 0.1 s, decay 0.2 s, sustain level 0.5 and release 0.4 s. With the note held for 1.0 s,
  // the level is halfway up at 0.05, full at 0.1, down to the sustain at 0.3, and falls from 1.0
  // to silence at 1.4.
  const Envelope e(0.1f, 0.2f, 0.5f, 0.4f);
  struct Case {
    double t;
    float level;
  };
  const Case cases[] = {{0.0, 0.0f}, {0.05, 0.5f}, {0.1, 1.0f}, {0.3, 0.5f},
                        {0.9, 0.5f}, {1.0, 0.5f},  {1.4, 0.0f}, {-1.0, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(e.At(c.t, 1.0), c.level, 1e-5f) << c.t;
  EXPECT_LT(e.At(1.1, 1.0), 0.5f);
  EXPECT_NEAR(e.Length(1.0), 1.4, 1e-6);
  const Envelope hit = Envelope::Percussive(0.01f, 0.2f);
  EXPECT_EQ(hit.At(0.5, 10.0), 0.0f);  // a hit dies away even while held
  // 0.01 + 0.2 seconds, whatever the hold time.
  EXPECT_NEAR(hit.Length(10.0), 0.21, 1e-6);
}

TEST(AudioSynth, FiltersKeepTheirBandAndCutTheRest) {
  // Returns the filter's gain at one frequency: the loudness of a filtered sine divided by 0.7071,
  // that of a full-scale sine, so 1 means passed unchanged. The first half of the output is left
  // out because the filter is still settling there.
  auto through = [](BiquadFilter::Kind kind, float cutoff, float hz) {
    Oscillator osc(Waveform::Sine, kRate);
    std::vector<float> s(kRate / 2, 0.0f);
    osc.Render(s, hz, hz);
    BiquadFilter f(kind, cutoff, 0.707f, kRate);
    f.Process(s);
    return Rms(std::span<const float>(s).last(s.size() / 2)) / 0.7071f;
  };
  EXPECT_GT(through(BiquadFilter::Kind::LowPass, 500, 100), 0.9f);
  EXPECT_LT(through(BiquadFilter::Kind::LowPass, 500, 5000), 0.05f);
  EXPECT_GT(through(BiquadFilter::Kind::HighPass, 2000, 8000), 0.9f);
  EXPECT_LT(through(BiquadFilter::Kind::HighPass, 2000, 100), 0.05f);
  EXPECT_GT(through(BiquadFilter::Kind::BandPass, 1000, 1000), 0.9f);
  // The limit is looser than for the other two kinds because a band-pass of this order falls off
  // more gently on each side.
  EXPECT_LT(through(BiquadFilter::Kind::BandPass, 1000, 8000), 0.2f);
}

TEST(AudioSynth, NoiseIsSeededAndCentred) {
  for (auto kind : {engine::NoiseGenerator::Kind::White, engine::NoiseGenerator::Kind::Pink,
                    engine::NoiseGenerator::Kind::Brown}) {
    // Two generators share a seed and must agree sample for sample; the third has another seed and
    // must differ somewhere. All three advance once per pass, which keeps them in step.
    engine::NoiseGenerator a(kind, 5), b(kind, 5), c(kind, 6);
    double sum = 0.0;
    bool differs = false;
    for (int i = 0; i < 20000; ++i) {
      const float x = a.Next();
      ASSERT_EQ(x, b.Next());
      differs |= x != c.Next();
      sum += x;
    }
    EXPECT_TRUE(differs);
    EXPECT_LT(std::fabs(sum / 20000.0), 0.2);
  }
}

TEST(AudioSynth, InstrumentNotesLastUntilTheirReleaseEnds) {
  Instrument pluck;
  pluck.waveform = Waveform::Triangle;
  pluck.envelope = Envelope(0.01f, 0.05f, 0.6f, 0.2f);
  pluck.unison = 3;
  pluck.detuneCents = 12.0f;
  pluck.filtered = true;
  pluck.cutoffHz = 3000.0f;
  pluck.cutoffEndHz = 300.0f;
  pluck.noise = 0.1f;
  pluck.vibratoHz = 5.0f;
  pluck.vibratoCents = 20.0f;
  const SampleBuffer note = pluck.Render(440.0f, 0.3, kRate);
  // Held for 0.3 s plus the 0.2 s release, to within one sample.
  EXPECT_NEAR(note.seconds(), 0.5, 1.0 / kRate);
  EXPECT_GT(note.Peak(), 0.1f);
  EXPECT_LT(note.Peak(), 1.0f);
  EXPECT_LT(std::fabs(note[note.size() - 1]), 1e-3f);  // faded out by the release
}

TEST(AudioSynth, PatternsPlaceNotesOnTheBeat) {
  NoteSequencer seq(120.0f, kRate);  // half a second a beat
  Instrument beep;
  beep.envelope = Envelope(0.001f, 0.01f, 1.0f, 0.01f);
  const int inst = seq.AddInstrument(beep);
  int warnings = 0;
  auto previous = engine::Log::SetSink([&](engine::Log::Level, std::string_view) { ++warnings; });
  // Tokens take one beat unless a length follows the colon, and a plus sign joins notes into a
  // chord. X9 is no note but still takes its beat, so what follows stays in time; D4:zz keeps its
  // note and falls back to one beat. Those two cause the two warnings.
  const double beats = seq.AddPattern(inst, 0.0, "C4 - E4+G4:2 X9 C5:0.5 D4:zz");
  engine::Log::SetSink(previous);
  EXPECT_DOUBLE_EQ(beats, 1 + 1 + 2 + 1 + 0.5 + 1);
  EXPECT_EQ(seq.noteCount(), 5u);  // C4, E4, G4, C5, D4
  EXPECT_EQ(warnings, 2);

  const SampleBuffer out = seq.Render(8.0, false);
  EXPECT_GE(out.seconds(), 4.0);
  // Loudness between two times in seconds. At half a second a beat, C4 fills 0 to 0.5, the rest
  // 0.5 to 1.0 and the chord 1.0 to 2.0; the windows stay clear of the edges and of the 0.01 s
  // release.
  auto rmsAt = [&](double from, double to) {
    return Rms(std::span<const float>(out.samples())
                   .subspan(out.FrameAt(from), out.FrameAt(to) - out.FrameAt(from)));
  };
  EXPECT_GT(rmsAt(0.1, 0.4), 0.1f);     // C4
  EXPECT_LT(rmsAt(0.55, 0.95), 1e-4f);  // the rest
  EXPECT_GT(rmsAt(1.1, 1.9), 0.1f);     // the chord
}

TEST(AudioSynth, LoopedRendersAreExactAndCarryTailsRoundToTheStart) {
  NoteSequencer seq(60.0f, kRate);
  Instrument pad;
  pad.envelope = Envelope(0.01f, 0.1f, 0.8f, 0.5f);
  const int inst = seq.AddInstrument(pad);
  // At 60 beats a minute a beat is one second, so the note is held from 3.5 to 4.0 and its release
  // rings until 4.5. The looped render folds that last half second back onto the start, while the
  // plain one grows longer and begins in silence.
  seq.AddNote(inst, 3.5, 0.5, 57);  // rings past the end of a 4-beat loop
  const SampleBuffer looped = seq.Render(4.0, true);
  EXPECT_EQ(looped.size(), static_cast<std::size_t>(4 * kRate));
  EXPECT_GT(Rms(std::span<const float>(looped.samples()).first(kRate / 10)), 0.01f);
  const SampleBuffer once = seq.Render(4.0, false);
  EXPECT_GT(once.size(), looped.size());
  EXPECT_LT(Rms(std::span<const float>(once.samples()).first(kRate / 10)), 1e-6f);
}

TEST(AudioSynth, BuffersMixFadeEchoAndBecomeClips) {
  SampleBuffer a = SampleBuffer::Seconds(kRate, 0.5);
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = 0.5f;
  SampleBuffer b(kRate);
  b.Mix(a, 0.25);
  EXPECT_NEAR(b.seconds(), 0.75, 1.0 / kRate);
  EXPECT_EQ(b[0], 0.0f);
  b.Mix(a, 0.0, 2.0f);
  // 0.5 from the first mix plus 0.5 * 2 from the second. Mixing does not clip, so the peak may
  // pass 1 until Normalize brings it down.
  EXPECT_FLOAT_EQ(b[b.FrameAt(0.3)], 1.5f);
  b.Normalize(0.9f);
  EXPECT_NEAR(b.Peak(), 0.9f, 1e-6f);
  b.FadeOut(0.1);
  EXPECT_LT(std::fabs(b[b.size() - 1]), 0.01f);

  SampleBuffer click(kRate, 1);
  click[0] = 1.0f;
  // Two repeats, each half as loud as the one before, and the one-sample buffer grows to hold
  // them.
  click.Echo(0.1, 0.5f, 2);
  EXPECT_FLOAT_EQ(click[click.FrameAt(0.1)], 0.5f);
  EXPECT_FLOAT_EQ(click[click.FrameAt(0.2)], 0.25f);

  SampleBuffer other(8000, 10);
  int errors = 0;
  auto previous = engine::Log::SetSink([&](engine::Log::Level, std::string_view) { ++errors; });
  // The sample rates differ, 8000 against 22050, so the mix is refused with one error.
  b.Mix(other, 0.0);
  engine::Log::SetSink(previous);
  EXPECT_EQ(errors, 1);

  auto clip = b.ToClip("tone");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frequency(), kRate);
  EXPECT_EQ(clip->samples(), static_cast<int>(b.size()));
  auto stereo = SampleBuffer::ToStereoClip("wide", a, b);
  EXPECT_EQ(stereo->channels(), 2);
  // The shorter side is filled up to the longer: a lasts 0.5 s and b 0.75 s.
  EXPECT_EQ(stereo->samples(), static_cast<int>(b.size()));
}

}  // namespace
