#include "engine/audio/synth/Envelope.h"

#include <algorithm>

namespace engine {

namespace {
// 1 at x = 0 falling to 0 at x = 1, steep at first.
float Fall(double x) {
  const double u = 1.0 - std::clamp(x, 0.0, 1.0);
  return static_cast<float>(u * u);
}
}  // namespace

float Envelope::Held(double t) const {
  if (t < attack_) return attack_ > 0.0f ? static_cast<float>(t / attack_) : 1.0f;
  const double d = t - attack_;
  if (decay_ <= 0.0f || d >= decay_) return sustain_;
  return sustain_ + (1.0f - sustain_) * Fall(d / decay_);
}

float Envelope::At(double t, double gateSeconds) const {
  if (t < 0.0) return 0.0f;
  // With no sustain the note is over once it has decayed, held or not.
  if (sustain_ <= 0.0f) return t < attack_ + decay_ ? Held(t) : 0.0f;
  if (t < gateSeconds) return Held(t);
  if (release_ <= 0.0f) return 0.0f;
  const double r = t - gateSeconds;
  return r >= release_ ? 0.0f : Held(gateSeconds) * Fall(r / release_);
}

double Envelope::Length(double gateSeconds) const {
  if (sustain_ <= 0.0f) return static_cast<double>(attack_) + decay_;
  return std::max(gateSeconds, 0.0) + release_;
}

}  // namespace engine
