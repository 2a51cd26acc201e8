/*
 * Checks the signal-processing building blocks one at a time, at 44.1 kHz. Each test feeds a
 * generated signal or a freshly built object through the code and compares the result with a value
 * known from theory, such as a sine's level or an exponential's decay, or with a second run. Sine
 * and Rms supply the test tones and the level measurement for the filter and loudness tests. The
 * tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/sound/dsp/AdsrEnvelope.h"
#include "content/sound/dsp/Biquad.h"
#include "content/sound/dsp/FastSine.h"
#include "content/sound/dsp/Limiter.h"
#include "content/sound/dsp/LoudnessMeter.h"
#include "content/sound/dsp/NoiseSource.h"
#include "content/sound/dsp/Oscillator.h"
#include "content/sound/dsp/PitchSweep.h"
#include "content/sound/dsp/Reverb.h"
#include "content/sound/dsp/StereoBuffer.h"

namespace {

using namespace Vellmora::content::dsp;
constexpr float FS = 44100.0f;

std::vector<float> Sine(float hz, float amplitude, std::size_t frames) {
  std::vector<float> out(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    // The phase is computed from the index in double instead of being accumulated, so rounding
    // errors do not build up over long tones.
    out[i] =
        amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / FS));
  }
  return out;
}

// The from argument skips a settling period at the start. It must be smaller than x.size(), since
// the difference is the divisor.
double Rms(const std::vector<float>& x, std::size_t from = 0) {
  double sum = 0.0;
  for (std::size_t i = from; i < x.size(); ++i) sum += static_cast<double>(x[i]) * x[i];
  return std::sqrt(sum / static_cast<double>(x.size() - from));
}

TEST(FastSineTest, MatchesTheLibrarySineOverManyCycles) {
  double worst = 0.0;
  for (int i = -200000; i < 200000; ++i) {
    // Phases run from about -146 to +146 cycles, so negative input and many whole turns are
    // covered, and the odd step lands on different points of each cycle.
    const double phase = i * 0.000731 + 0.123;
    worst = std::max(worst, std::fabs(FastSine::Cycles(phase) - std::sin(2.0 * std::numbers::pi * phase)));
  }
  EXPECT_LT(worst, 1e-5);
}

TEST(OscillatorTest, EveryWaveformHasItsPitchAndStaysCentred) {
  const Waveform shapes[] = {Waveform::Sine, Waveform::Square, Waveform::Pulse, Waveform::Saw,
                             Waveform::Triangle};
  for (Waveform shape : shapes) {
    for (float hz : {110.0f, 880.0f, 3520.0f}) {
      Oscillator osc(shape, FS, hz);
      // A pulse between -1 and 1 that is high a fifth of the time averages -0.6. Centring it would
      // lift its top to 1.6, which the mean and peak limits below leave room for.
      osc.SetPulseWidth(0.2f);
      int crossings = 0;
      double sum = 0.0, peak = 0.0;
      float previous = osc.Next();
      for (int i = 1; i < 44100; ++i) {
        const float v = osc.Next();
        if ((previous < 0.0f) != (v < 0.0f)) ++crossings;
        sum += v;
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
        previous = v;
      }
      SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << " at " << hz << " Hz");
      // One second holds two sign changes per cycle: 220 at 110 Hz, give or take 6.2, and 7040 at
      // 3520 Hz, give or take 74.4.
      EXPECT_NEAR(crossings, 2.0 * hz, 0.02 * hz + 4);
      EXPECT_LT(std::fabs(sum / 44100.0), 0.02);
      EXPECT_LT(peak, 1.9);  // band-limiting overshoots a little, never wildly
    }
  }
}

TEST(NoiseSourceTest, SeededStreamsRepeatAndDiffer) {
  for (NoiseColor color : {NoiseColor::White, NoiseColor::Pink, NoiseColor::Brown}) {
    NoiseSource a(color, 7), b(color, 7), c(color, 8);
    int same = 0, differs = 0;
    for (int i = 0; i < 1000; ++i) {
      const float va = a.Next();
      same += va == b.Next();
      differs += va != c.Next();
    }
    EXPECT_EQ(same, 1000);
    // Different seeds may still give equal values by chance, so up to 9 matches in 1000 are
    // accepted.
    EXPECT_GT(differs, 990);
  }
}

TEST(NoiseSourceTest, PinkAndBrownAreDarkerThanWhite) {
  // Share of energy in the sample-to-sample changes: high for bright noise.
  auto brightness = [](NoiseColor color) {
    NoiseSource noise(color, 3);
    double level = 0.0, change = 0.0;
    float previous = noise.Next();
    for (int i = 0; i < 44100; ++i) {
      const float v = noise.Next();
      level += v * v;
      change += (v - previous) * (v - previous);
      previous = v;
    }
    // Dividing by the level cancels loudness, leaving only the spectrum. Independent samples give
    // about 2, because the squared difference of two of them averages twice their power; the more
    // neighbours resemble each other, the lower the ratio.
    return change / level;
  };
  const double white = brightness(NoiseColor::White);
  const double pink = brightness(NoiseColor::Pink);
  const double brown = brightness(NoiseColor::Brown);
  EXPECT_GT(white, pink * 1.5);
  EXPECT_GT(pink, brown * 1.5);
}

TEST(AdsrEnvelopeTest, FollowsItsStages) {
  AdsrEnvelope env(0.01f, 0.1f, 0.5f, 0.2f, FS);
  env.NoteOn();
  float level = 0.0f;
  // 441 frames are the 0.01 s attack at 44.1 kHz.
  for (int i = 0; i < 441; ++i) level = env.Next();
  EXPECT_NEAR(level, 1.0f, 0.01f);  // end of the attack
  // Half a second is well past the 0.1 s decay, so the level has settled by the end of the loop.
  for (int i = 0; i < 44100 / 2; ++i) level = env.Next();
  EXPECT_NEAR(level, 0.5f, 1e-3f);  // held at the sustain level
  env.NoteOff();
  for (int i = 0; i < static_cast<int>(0.1f * FS); ++i) level = env.Next();
  // Falling 30 dB in half the release time means the release is exponential: 0.5 has dropped to
  // about 0.016, where a straight line would still be at 0.25.
  EXPECT_NEAR(20.0f * std::log10(level / 0.5f), -30.0f, 1.0f);  // half the 60 dB release time
  for (int i = 0; i < 44100; ++i) env.Next();
  EXPECT_TRUE(env.IsIdle());
  // The comparison is exact, so the envelope has to end at zero and not merely approach it.
  EXPECT_EQ(env.Level(), 0.0f);
}

TEST(PitchSweepTest, GlideReachesTheEndAndDropSettles) {
  auto glide = PitchSweep::Glide(200.0f, 800.0f, 0.1f, FS);
  float f = 0.0f;
  // 2205 frames are half of the 0.1 s glide. The geometric mean of 200 and 800 is 400, where a
  // linear glide would be at 500.
  for (int i = 0; i < 2205; ++i) f = glide.Next();
  EXPECT_NEAR(f, 400.0f, 4.0f);  // geometric: halfway in time is the octave
  // This runs 2205 frames beyond the end, so it also checks that the glide holds its final pitch
  // without overshooting.
  for (int i = 0; i < 4410; ++i) f = glide.Next();
  EXPECT_FLOAT_EQ(f, 800.0f);
  auto drop = PitchSweep::Drop(160.0f, 50.0f, 0.03f, FS);
  // 1323 frames are 0.03 s. The distance to the final pitch has then shrunk from 110 Hz to 110/e,
  // which puts the pitch near 90.5 Hz.
  for (int i = 0; i < 1323; ++i) f = drop.Next();
  EXPECT_NEAR(f, 50.0f + 110.0f / std::exp(1.0f), 1.0f);  // one time constant
}

TEST(BiquadTest, ResponsesPassAndStopWhereTheyShould) {
  struct Case {
    Biquad::Type type;
    float cutoff, q;
    float passHz, stopHz;
  };
  const Case cases[] = {
      {Biquad::Type::LowPass, 1000.0f, 0.707f, 100.0f, 10000.0f},
      {Biquad::Type::HighPass, 1000.0f, 0.707f, 10000.0f, 100.0f},
      {Biquad::Type::BandPass, 1000.0f, 2.0f, 1000.0f, 8000.0f},
      {Biquad::Type::BandPass, 1000.0f, 2.0f, 1000.0f, 125.0f},
  };
  for (const Case& c : cases) {
    auto gainAt = [&](float hz) {
      // A new filter for each tone keeps the memory of one measurement out of the next.
      Biquad filter(c.type, c.cutoff, c.q, FS);
      std::vector<float> x = Sine(hz, 1.0f, 22050);
      for (float& v : x) v = filter.Process(v);
      // Only the second half is measured, after the filter has settled. The RMS of a sine times √2
      // is its amplitude, and with an input amplitude of 1 that is the gain.
      return Rms(x, 11025) * std::numbers::sqrt2;
    };
    EXPECT_GT(gainAt(c.passHz), 0.9) << static_cast<int>(c.type);
    EXPECT_LT(gainAt(c.stopHz), 0.1) << static_cast<int>(c.type);
  }
}

TEST(LimiterTest, NothingPassesTheCeiling) {
  for (bool circular : {false, true}) {
    StereoBuffer buffer(20000);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
      const float tone = 0.6f * std::sin(0.05f * static_cast<float>(i));
      // The spikes cover an adjacent pair, a lone frame and the very last frame, which in a loop
      // is the neighbour of frame 0. The tone alone peaks at 0.6, below the 0.8 ceiling, so only
      // the spikes call for gain reduction.
      const bool spike = i == 5000 || i == 5001 || i == 12000 || i == buffer.Frames() - 1;
      buffer.Left()[i] = tone + (spike ? 1.8f : 0.0f);
      buffer.Right()[i] = -tone;
    }
    // Process works in place, so the comparison below needs a copy taken beforehand.
    const StereoBuffer original = buffer;
    const Limiter limiter({0.8f, 0.004f, 0.1f}, FS);
    limiter.Process(buffer, circular);
    EXPECT_LE(buffer.Peak(), 0.8f + 1e-6f) << circular;
    // Well before the first spike (and, out of a loop, untouched by the last) nothing changes.
    if (!circular) {
      for (std::size_t i = 0; i < 4500; ++i) ASSERT_EQ(buffer.Right()[i], original.Right()[i]) << i;
    }
  }
}

TEST(LimiterTest, InALoopTheGainAtTheStartContinuesTheEnd) {
  StereoBuffer buffer(8000);
  // A peak of 2.0 under a ceiling of 0.5 needs a gain of 0.25. In a loop, frame 0 comes only ten
  // frames after it; without a loop, nothing near the start is loud.
  buffer.Left()[7990] = buffer.Right()[7990] = 2.0f;  // a peak just before the join
  const Limiter limiter({0.5f, 0.004f, 0.2f}, FS);
  const std::vector<float> open = limiter.GainCurve(buffer, false);
  const std::vector<float> loop = limiter.GainCurve(buffer, true);
  EXPECT_FLOAT_EQ(open.front(), 1.0f);
  EXPECT_LT(loop.front(), 0.5f);  // still recovering from the peak across the join
  EXPECT_NEAR(loop.front(), loop.back(), 0.02f);
}

TEST(LoudnessMeterTest, SineLevelsReadAsExpected) {
  struct Case {
    float amplitude;
    bool stereo;
    double lufs;
  };
  // A 1 kHz sine of peak A in both channels reads 20 log10(A); one channel reads 3 dB less.
  const Case cases[] = {{1.0f, true, 0.0}, {0.1f, true, -20.0}, {0.1f, false, -23.0}};
  for (const Case& c : cases) {
    const std::vector<float> left = Sine(997.0f, c.amplitude, 44100 * 3);
    const std::vector<float> right = c.stereo ? left : std::vector<float>(left.size(), 0.0f);
    EXPECT_NEAR(LoudnessMeter::IntegratedLufs(left, right, FS), c.lufs, 0.2)
        << c.amplitude << " " << c.stereo;
  }
  EXPECT_EQ(LoudnessMeter::IntegratedLufs(std::vector<float>(44100, 0.0f), FS), LoudnessMeter::SILENCE);
}

TEST(LoudnessMeterTest, GainedEstimateMatchesMeasuringAgain) {
  const std::vector<float> x = Sine(440.0f, 0.5f, 44100 * 2);
  // The power is measured once and then re-rated with gains, one for each entry. The gains apply
  // to amplitude, so 0.5 must match halving the samples, about 6 dB down. Integrate has to be
  // given the same rate and the same 30 as this call.
  const std::vector<float> power = LoudnessMeter::WeightedPower(x, x, FS, 30);
  const std::vector<float> half(power.size(), 0.5f);
  std::vector<float> quieter = x;
  for (float& v : quieter) v *= 0.5f;
  EXPECT_NEAR(LoudnessMeter::Integrate(power, FS, 30, half),
              LoudnessMeter::IntegratedLufs(quieter, quieter, FS), 0.05);
}

TEST(ReverbTest, ImpulseRingsAndDecaysAtItsRate) {
  const Reverb::Settings settings{1.0f, 1.0f, 6000.0f, 0.01f};
  // Each call builds its own Reverb, so the last check compares two independent runs sample for
  // sample.
  auto response = [&] {
    std::vector<float> impulse(44100 * 2, 0.0f);
    impulse[0] = 1.0f;
    StereoBuffer out(impulse.size());
    Reverb(settings, FS).Process(impulse, out, 1.0f);
    return out;
  };
  const StereoBuffer out = response();
  auto energy = [&](std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i)
      sum += out.Left()[i] * out.Left()[i] + out.Right()[i] * out.Right()[i];
    return sum;
  };
  // 400 frames are about 9.1 ms, just short of the 10 ms (441 frames) in the settings.
  EXPECT_LT(energy(0, 400), 1e-12);  // nothing before the pre-delay
  // Both windows last 0.1 s and start exactly one second apart, at 0.1 s and 1.1 s.
  const double early = energy(4410, 4410), late = energy(44100 + 4410, 4410);
  // The early energy is the divisor below, so the test stops here if the reverb gave no output.
  ASSERT_GT(early, 0.0);
  EXPECT_NEAR(10.0 * std::log10(late / early), -60.0, 10.0);  // one decay time later: about 60 dB down
  EXPECT_EQ(response().Left(), out.Left());
}

TEST(StereoBufferTest, FoldTailWrapsRingOutOntoTheStart) {
  StereoBuffer buffer(12);
  const std::vector<float> voice{1, 2, 3, 4};
  // The voice fills frames 8 to 11. Folding at 10 moves frame 10 (value 3) to frame 0 and frame 11
  // (value 4) to frame 1.
  buffer.AddMono(voice, 8, 1.0f, -1.0f);  // hard left; two frames past a loop of 10
  buffer.FoldTail(10);
  ASSERT_EQ(buffer.Frames(), 10u);
  EXPECT_FLOAT_EQ(buffer.Left()[8], std::numbers::sqrt2_v<float> * 1);
  EXPECT_FLOAT_EQ(buffer.Left()[0], std::numbers::sqrt2_v<float> * 3);
  EXPECT_FLOAT_EQ(buffer.Left()[1], std::numbers::sqrt2_v<float> * 4);
  EXPECT_NEAR(buffer.Right()[0], 0.0f, 1e-6f);
}

TEST(StereoBufferTest, PanKeepsPowerConstant) {
  for (float pan : {-1.0f, -0.3f, 0.0f, 0.6f, 1.0f}) {
    StereoBuffer buffer(1);
    buffer.AddMono(std::vector<float>{1.0f}, 0, 1.0f, pan);
    const float power = buffer.Left()[0] * buffer.Left()[0] + buffer.Right()[0] * buffer.Right()[0];
    // The squares of both sides add up to 2 at each position: √2 and 0 when hard left, 1 and 1 in
    // the centre.
    EXPECT_NEAR(power, 2.0f, 1e-5f) << pan;
  }
}

}  // namespace
