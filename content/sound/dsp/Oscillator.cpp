/*
 * Sets the step, pulse width and phase, holding each in the range Next relies on.
 */
#include "content/sound/dsp/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace Vellmora::content::dsp {

Oscillator::Oscillator(Waveform shape, float sampleRate, float frequency)
    : shape_(shape), sampleRate_(sampleRate) {
  SetFrequency(frequency);
}

void Oscillator::SetFrequency(float hz) {
  // Below half a cycle per sample, one subtraction wraps the phase and the two Blep zones cannot
  // overlap.
  increment_ = std::clamp(static_cast<double>(hz) / sampleRate_, 0.0, 0.49);
}

void Oscillator::SetPulseWidth(float width) { width_ = std::clamp(width, 0.05f, 0.95f); }

// Floor also wraps negative phases: -0.25 becomes 0.75.
void Oscillator::SetPhase(double cycles) { phase_ = cycles - std::floor(cycles); }

}  // namespace Vellmora::content::dsp
