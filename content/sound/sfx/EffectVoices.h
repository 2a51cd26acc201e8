#pragma once
#include <cstdint>

#include "content/sound/dsp/Biquad.h"
#include "content/sound/dsp/NoiseSource.h"
#include "content/sound/dsp/Oscillator.h"
#include "content/sound/sfx/EffectCanvas.h"

namespace Vellmora::content::sfx {

// Building blocks shared by the effects. Times are in seconds; decays are the
// time to fall by 60 dB.
class EffectVoices {
 public:
  struct Tone {
    dsp::Waveform shape = dsp::Waveform::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float sweepSeconds = 0.05f;  // for Drop, the time constant
    bool drop = true;            // Drop (fast then settling) or Glide (even)
    float attack = 0.001f;
    float decay = 0.2f;
    float gain = 1.0f;
    float lowPassHz = 0.0f;  // 0: unfiltered
  };
  static void AddTone(EffectCanvas& canvas, double start, const Tone& tone);

  struct Noise {
    dsp::NoiseColor color = dsp::NoiseColor::White;
    dsp::Biquad::Type filter = dsp::Biquad::Type::BandPass;
    float hz = 2000.0f;
    float q = 0.8f;
    float attack = 0.001f;
    float decay = 0.1f;
    float gain = 1.0f;
    std::uint64_t seed = 1;
  };
  static void AddNoise(EffectCanvas& canvas, double start, const Noise& noise);

  // Short band-passed noise ticks scattered over a span: crackle, grit, debris.
  // Density and level fall off towards the end of the span.
  struct Grains {
    int count = 8;
    float minHz = 1500.0f;
    float maxHz = 6000.0f;
    float minLength = 0.004f;
    float maxLength = 0.012f;
    float gain = 0.5f;
    std::uint64_t seed = 1;
  };
  static void AddGrains(EffectCanvas& canvas, double start, double span, const Grains& grains);

  // Noise through a resonant band-pass whose centre sweeps, with a rise and fall.
  struct Whoosh {
    float fromHz = 500.0f;
    float toHz = 3000.0f;
    float q = 1.5f;
    float rise = 0.05f;  // seconds to full level
    float decay = 0.2f;  // after the rise
    float gain = 1.0f;
    dsp::NoiseColor color = dsp::NoiseColor::Pink;
    std::uint64_t seed = 1;
  };
  static void AddWhoosh(EffectCanvas& canvas, double start, double seconds, const Whoosh& whoosh);

  // Tiny high sine pings at seeded times and pitches: glitter on top of chimes.
  static void AddSparkle(EffectCanvas& canvas, double start, double span, int count, float minHz, float maxHz,
                         float gain, std::uint64_t seed);
};

}  // namespace Vellmora::content::sfx
