#pragma once

namespace Vellmora::content::dsp {

// Attack is linear; decay and release are exponential, with their times given
// as the time to fall by 60 dB, which is how long they are heard.
class AdsrEnvelope {
 public:
  AdsrEnvelope(float attackSeconds, float decaySeconds, float sustainLevel, float releaseSeconds,
               float sampleRate);

  // Restarts the attack from the current level, so retriggering never clicks.
  void NoteOn();
  void NoteOff();
  float Next() {
    switch (stage_) {
      case Stage::Idle:
      case Stage::Sustain:
        break;
      case Stage::Attack:
        level_ += attackStep_;
        if (level_ >= 1.0f) level_ = 1.0f, stage_ = Stage::Decay;
        break;
      case Stage::Decay:
        level_ = sustain_ + (level_ - sustain_) * decayCoef_;
        if (level_ - sustain_ < 1e-4f) level_ = sustain_, stage_ = Stage::Sustain;
        break;
      case Stage::Release:
        level_ *= releaseCoef_;
        if (level_ < 1e-4f) level_ = 0.0f, stage_ = Stage::Idle;
        break;
    }
    return level_;
  }
  bool IsIdle() const { return stage_ == Stage::Idle; }
  float Level() const { return level_; }

 private:
  enum class Stage { Idle, Attack, Decay, Sustain, Release };

  float attackStep_;
  float decayCoef_;
  float sustain_;
  float releaseCoef_;
  Stage stage_ = Stage::Idle;
  float level_ = 0.0f;
};

}  // namespace Vellmora::content::dsp
