/*
 * Turns the envelope's times into per-sample steps and factors, and switches its stage; the level
 * itself moves only in Next.
 */
#include "content/sound/dsp/AdsrEnvelope.h"

#include <algorithm>
#include <cmath>

namespace Vellmora::content::dsp {

namespace {
// Per-sample factor that takes a level down by 60 dB in the given time.
float SixtyDbCoefficient(float seconds, float sampleRate) {
  // At least one sample, so a time of zero avoids a division by zero and gives exp(-6.9077553) =
  // 0.001, the whole 60 dB in one step.
  const float samples = std::max(seconds * sampleRate, 1.0f);
  return std::exp(-6.9077553f / samples);
}
}  // namespace

AdsrEnvelope::AdsrEnvelope(float attackSeconds, float decaySeconds, float sustainLevel, float releaseSeconds,
                           float sampleRate)
    : attackStep_(1.0f / std::max(attackSeconds * sampleRate, 1.0f)),
      decayCoef_(SixtyDbCoefficient(decaySeconds, sampleRate)),
      sustain_(std::clamp(sustainLevel, 0.0f, 1.0f)),
      releaseCoef_(SixtyDbCoefficient(releaseSeconds, sampleRate)) {}

void AdsrEnvelope::NoteOn() { stage_ = Stage::Attack; }

void AdsrEnvelope::NoteOff() {
  // An idle envelope stays idle.
  if (stage_ != Stage::Idle) stage_ = Stage::Release;
}

}  // namespace Vellmora::content::dsp
