/*
 * Works out filter coefficients from a response type, a frequency and a Q. The constructor goes
 * through Set, which computes in double, divides by a0 and passes the results to SetCoefficients.
 * Neither setter touches the filter's memory, so a response can change in mid-sound; Reset clears
 * that memory and keeps the response.
 */
#include "content/sound/dsp/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vellmora::content::dsp {

Biquad::Biquad(Type type, float frequencyHz, float q, float sampleRate, float gainDb) {
  Set(type, frequencyHz, q, sampleRate, gainDb);
}

void Biquad::Set(Type type, float frequencyHz, float q, float sampleRate, float gainDb) {
  // Keeps w0 between 0 and pi, where its sine, and so alpha, is positive. At 44100 Hz the highest
  // frequency is 21609 Hz.
  const double f = std::clamp(static_cast<double>(frequencyHz), 1.0, sampleRate * 0.49);
  const double w0 = 2.0 * std::numbers::pi * f / sampleRate;
  const double cosw = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * std::max(static_cast<double>(q), 0.05));
  double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (type) {
    case Type::LowPass:
      b0 = (1 - cosw) / 2, b1 = 1 - cosw, b2 = (1 - cosw) / 2;
      a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
      break;
    case Type::HighPass:
      b0 = (1 + cosw) / 2, b1 = -(1 + cosw), b2 = (1 + cosw) / 2;
      a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
      break;
    case Type::BandPass:  // 0 dB at the centre
      b0 = alpha, b1 = 0, b2 = -alpha;
      a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
      break;
    case Type::HighShelf: {
      // The square root of the shelf's linear gain: +6 dB gives about 1.41, and the top of the
      // band reaches a * a, about 2.
      const double a = std::pow(10.0, gainDb / 40.0);
      const double s = 2.0 * std::sqrt(a) * alpha;
      b0 = a * ((a + 1) + (a - 1) * cosw + s);
      b1 = -2 * a * ((a - 1) + (a + 1) * cosw);
      b2 = a * ((a + 1) + (a - 1) * cosw - s);
      a0 = (a + 1) - (a - 1) * cosw + s;
      a1 = 2 * ((a - 1) - (a + 1) * cosw);
      a2 = (a + 1) - (a - 1) * cosw - s;
      break;
    }
  }
  SetCoefficients(b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0);
}

void Biquad::SetCoefficients(double b0, double b1, double b2, double a1, double a2) {
  b0_ = b0, b1_ = b1, b2_ = b2, a1_ = a1, a2_ = a2;
}

void Biquad::Reset() { z1_ = z2_ = 0.0; }

}  // namespace Vellmora::content::dsp
