/*
 * Precomputes the starting vector and the rotation per sample, so Next needs no trigonometry; a
 * phaseCycles of 0.25 starts at the peak.
 */
#include "content/sound/dsp/SineResonator.h"

#include <cmath>
#include <numbers>

namespace Vellmora::content::dsp {

SineResonator::SineResonator(double hz, double sampleRate, double phaseCycles)
    : cos_(std::cos(2.0 * std::numbers::pi * phaseCycles)),
      sin_(std::sin(2.0 * std::numbers::pi * phaseCycles)),
      stepCos_(std::cos(2.0 * std::numbers::pi * hz / sampleRate)),
      stepSin_(std::sin(2.0 * std::numbers::pi * hz / sampleRate)) {}

}  // namespace Vellmora::content::dsp
