/*
 * Measures loudness in two stages: the WeightedPower overloads filter the samples and average
 * their squares into bins, and Integrate groups those bins into tenth-second steps, overlapping
 * blocks and a gated mean. IntegratedLufs chains the two with one-frame bins. Nothing is kept
 * between calls, so a caller running the stages separately must pass the same sampleRate and
 * binFrames to both, or the bins are grouped into wrong durations.
 */
#include "content/sound/dsp/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/sound/dsp/Biquad.h"

namespace Vellmora::content::dsp {

namespace {

// Zero power has no logarithm, so it maps to SILENCE, which lies below the -70 gate and keeps
// silent blocks out of the mean.
double ToLufs(double power) {
  return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : LoudnessMeter::SILENCE;
}

// The two stages of the K-weighting curve, designed for any sample rate so
// that at 48 kHz they give exactly the coefficients of the loudness standard.
struct KWeighting {
  explicit KWeighting(float fs) {
    const double pi = std::numbers::pi;
    {
      const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
      // The tangent prewarps the corner, so the bilinear transform keeps it at f0 whatever the
      // sample rate.
      const double k = std::tan(pi * f0 / fs);
      const double vh = std::pow(10.0, gainDb / 20.0);
      const double vb = std::pow(vh, 0.4996667741545416);
      const double a0 = 1.0 + k / q + k * k;
      shelf.SetCoefficients((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                            (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                            (1.0 - k / q + k * k) / a0);
    }
    {
      const double f0 = 38.13547087602444, q = 0.5003270373238773;
      const double k = std::tan(pi * f0 / fs);
      const double a0 = 1.0 + k / q + k * k;
      // The numerator stays 1, -2, 1 without division by a0, as in the standard; normalising it
      // would shift the level that the -0.691 offset expects.
      highPass.SetCoefficients(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
    }
  }
  double Process(double x) { return highPass.ProcessPrecise(shelf.ProcessPrecise(x)); }
  Biquad shelf;
  Biquad highPass;
};

}  // namespace

std::vector<float> LoudnessMeter::WeightedPower(std::span<const float> left, std::span<const float> right,
                                                float sampleRate, std::size_t binFrames) {
  const std::size_t bin = std::max<std::size_t>(binFrames, 1);
  const std::size_t n = std::min(left.size(), right.size());
  std::vector<float> power(n / bin);
  // Filters carry state from sample to sample, so each channel needs its own chain.
  KWeighting l(sampleRate), r(sampleRate);
  // Both channels in one loop: their filter chains run side by side.
  for (std::size_t b = 0; b < power.size(); ++b) {
    double sum = 0.0;
    for (std::size_t i = b * bin; i < (b + 1) * bin; ++i) {
      const double x = l.Process(left[i]);
      const double y = r.Process(right[i]);
      // Channels are summed, not averaged: identical left and right read about 3 dB above the mono
      // overload.
      sum += x * x + y * y;
    }
    power[b] = static_cast<float>(sum / static_cast<double>(bin));
  }
  return power;
}

std::vector<float> LoudnessMeter::WeightedPower(std::span<const float> mono, float sampleRate,
                                                std::size_t binFrames) {
  const std::size_t bin = std::max<std::size_t>(binFrames, 1);
  std::vector<float> power(mono.size() / bin);
  KWeighting k(sampleRate);
  for (std::size_t b = 0; b < power.size(); ++b) {
    double sum = 0.0;
    for (std::size_t i = b * bin; i < (b + 1) * bin; ++i) {
      const double x = k.Process(mono[i]);
      sum += x * x;
    }
    power[b] = static_cast<float>(sum / static_cast<double>(bin));
  }
  return power;
}

double LoudnessMeter::Integrate(std::span<const float> power, float sampleRate, std::size_t binFrames,
                                std::span<const float> gain) {
  const std::size_t bin = std::max<std::size_t>(binFrames, 1);
  // Number of bins in a tenth of a second: at 48000 Hz with 32-frame bins, 4800 / 32 = 150. Bins
  // longer than that give 0 and no measurement.
  const auto step = static_cast<std::size_t>(sampleRate / 10.0f) / bin;
  if (step == 0) return SILENCE;
  // A gain span shorter than the power, including the empty default, is ignored as a whole.
  const bool scaled = gain.size() >= power.size();
  std::vector<double> steps(power.size() / step, 0.0);
  for (std::size_t s = 0; s < steps.size(); ++s) {
    double sum = 0.0;
    for (std::size_t i = s * step; i < (s + 1) * step; ++i) {
      sum += scaled ? static_cast<double>(power[i]) * gain[i] * gain[i] : power[i];
    }
    steps[s] = sum / static_cast<double>(step);
  }
  std::vector<double> blocks;
  // Four steps make one block and the start advances by one step; fewer than four steps leave no
  // blocks, hence SILENCE.
  for (std::size_t s = 0; s + 4 <= steps.size(); ++s) {
    blocks.push_back((steps[s] + steps[s + 1] + steps[s + 2] + steps[s + 3]) / 4.0);
  }
  auto gatedMean = [&](double threshold) {
    double sum = 0.0;
    int count = 0;
    for (double b : blocks) {
      if (ToLufs(b) > threshold) sum += b, ++count;
    }
    return count > 0 ? sum / count : 0.0;
  };
  const double ungated = gatedMean(-70.0);
  if (ungated <= 0.0) return SILENCE;
  // The second pass covers all blocks again; the loudest is never below the ungated mean, so at
  // least one passes.
  return ToLufs(gatedMean(ToLufs(ungated) - 10.0));
}

double LoudnessMeter::IntegratedLufs(std::span<const float> left, std::span<const float> right,
                                     float sampleRate) {
  return Integrate(WeightedPower(left, right, sampleRate), sampleRate);
}

double LoudnessMeter::IntegratedLufs(std::span<const float> mono, float sampleRate) {
  return Integrate(WeightedPower(mono, sampleRate), sampleRate);
}

}  // namespace Vellmora::content::dsp
