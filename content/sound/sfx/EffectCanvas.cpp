/*
 * Holds the mono buffer that effects are mixed into. Layers are summed at a time offset and cut at
 * the canvas edges, while the reverb, soft clip and fade rework everything drawn so far, so they
 * belong after the layers they should affect. The buffer keeps its length throughout.
 */
#include "content/sound/sfx/EffectCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/sound/dsp/SoftClipper.h"
#include "content/sound/dsp/StereoBuffer.h"
#include "content/sound/dsp/VectorOps.h"
#include "content/sound/music/Pitch.h"

namespace Vellmora::content::sfx {

EffectCanvas::EffectCanvas(double seconds, float sampleRate)
    : sampleRate_(sampleRate), samples_(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f) {}

long EffectCanvas::FrameAt(double seconds) const { return std::lround(seconds * sampleRate_); }

// Works out which part of the voice overlaps the canvas. With 1000 frames, a 300-frame voice at
// offset 900 keeps its first 100; at offset -100 it loses its first 100 and starts at frame 0. No
// overlap leaves the canvas unchanged.
void EffectCanvas::Add(std::span<const float> voice, double atSeconds, float gain) {
  const long offset = FrameAt(atSeconds);
  const long first = std::max(0L, -offset);
  const long last = std::min(static_cast<long>(voice.size()), static_cast<long>(samples_.size()) - offset);
  if (last <= first) return;
  dsp::VectorOps::MultiplyAdd(samples_.data() + offset + first, voice.data() + first, gain,
                              static_cast<std::size_t>(last - first));
}

// The pitch is a double, so notes between semitones work. A voice that rings past the end is cut
// by Add.
void EffectCanvas::AddNote(const music::Instrument& instrument, double atSeconds, double gateSeconds,
                           double midi, float velocity, float gain, std::uint64_t seed) {
  music::NoteRequest request;
  request.frequency = static_cast<float>(music::Pitch::MidiToHz(midi));
  request.gateSeconds = static_cast<float>(gateSeconds);
  request.velocity = velocity;
  request.sampleRate = sampleRate_;
  request.seed = seed;
  Add(instrument(request), atSeconds, gain);
}

void EffectCanvas::AddReverb(const dsp::Reverb::Settings& settings, float wet) {
  dsp::StereoBuffer room(samples_.size());
  dsp::Reverb reverb(settings, sampleRate_);
  std::vector<float> send = samples_;
  reverb.Process(send, room, 1.0f);
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    // The dry signal stays at full level and the average of the two room channels is added to it.
    // Reverb that would ring beyond the last frame is lost, so leave room for it in the canvas
    // length.
    samples_[i] += wet * 0.5f * (room.Left()[i] + room.Right()[i]);
  }
}

void EffectCanvas::SoftClip(float drive) {
  const dsp::SoftClipper clipper(drive);
  float peak = 0.0f;
  for (float v : samples_) peak = std::max(peak, std::fabs(v));
  // A silent canvas has no peak to divide by.
  if (peak <= 0.0f) return;
  // Saturate relative to the loudest moment, so drive means the same for any layer levels.
  for (float& v : samples_) v = clipper.Process(v / peak) * peak;
}

void EffectCanvas::FadeOut(double seconds) {
  const auto n = static_cast<long>(samples_.size());
  const long fade = std::min(n, FrameAt(seconds));
  // Walks backwards from the last frame, whose gain is 0; halfway through the fade the gain is
  // 0.5. A zero fade skips the loop, and so the division as well.
  for (long i = 0; i < fade; ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(fade);
    samples_[static_cast<std::size_t>(n - 1 - i)] *=
        static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
  }
}

}  // namespace Vellmora::content::sfx
