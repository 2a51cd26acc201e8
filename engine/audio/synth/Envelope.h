#pragma once

namespace engine {

// Attack, decay, sustain, release: the loudness of a note over time. The note
// is held for a gate time, then released. Decay and release fall quickly at
// first and then level off, as struck and plucked sounds do.
class Envelope {
 public:
  constexpr Envelope() = default;
  constexpr Envelope(float attack, float decay, float sustain, float release)
      : attack_(attack), decay_(decay), sustain_(sustain), release_(release) {}
  // A hit: rises over attack, dies away over decay, whatever the gate.
  static constexpr Envelope Percussive(float attack, float decay) { return {attack, decay, 0.0f, 0.0f}; }

  // Level 0..1 at time t since the note began, for a note held gateSeconds.
  float At(double t, double gateSeconds) const;
  // How long the note sounds in all.
  double Length(double gateSeconds) const;

  float attack() const { return attack_; }
  float decay() const { return decay_; }
  float sustain() const { return sustain_; }
  float release() const { return release_; }

 private:
  float Held(double t) const;

  float attack_ = 0.005f;
  float decay_ = 0.1f;
  float sustain_ = 0.7f;
  float release_ = 0.1f;
};

}  // namespace engine
