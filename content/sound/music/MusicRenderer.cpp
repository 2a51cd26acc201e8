#include "content/sound/music/MusicRenderer.h"

#include <cmath>
#include <numbers>

#include "content/sound/ClipMastering.h"
#include "content/sound/dsp/DenormalGuard.h"
#include "content/sound/dsp/FeedbackDelay.h"
#include "content/sound/dsp/Reverb.h"

namespace Vellmora::content::music {

namespace {
constexpr double TAIL_FADE_SECONDS = 0.5;
}  // namespace

void MusicRenderer::AddAtHalfRate(std::vector<float>& send, dsp::StereoBuffer& mix, const Effect& effect) {
  const std::size_t n = std::min(send.size(), mix.Frames());
  const std::size_t half = n / 2 + 1;
  std::vector<float> low(half, 0.0f);
  // [1 2 1] / 4 before dropping every other frame keeps most of the top octave from folding down.
  for (std::size_t i = 0; i < half; ++i) {
    const std::size_t c = 2 * i;
    const float prev = c > 0 && c - 1 < n ? send[c - 1] : 0.0f;
    const float mid = c < n ? send[c] : 0.0f;
    const float next = c + 1 < n ? send[c + 1] : 0.0f;
    low[i] = 0.25f * prev + 0.5f * mid + 0.25f * next;
  }
  dsp::StereoBuffer wet(half);
  effect(low, wet);
  float* left = mix.Left().data();
  float* right = mix.Right().data();
  for (std::size_t i = 0; 2 * i < n; ++i) {
    left[2 * i] += wet.Left()[i];
    right[2 * i] += wet.Right()[i];
    if (2 * i + 1 < n && i + 1 < half) {
      left[2 * i + 1] += 0.5f * (wet.Left()[i] + wet.Left()[i + 1]);
      right[2 * i + 1] += 0.5f * (wet.Right()[i] + wet.Right()[i + 1]);
    }
  }
}

// The render stops at the end of the ring-out; easing it to silence there
// keeps the cut (folded into the loop for loops) from ever being heard.
void MusicRenderer::FadeTail(dsp::StereoBuffer& mix, std::size_t fadeFrames) {
  const std::size_t n = mix.Frames();
  fadeFrames = std::min(fadeFrames, n);
  for (std::size_t k = 0; k < fadeFrames; ++k) {
    const auto w = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(k) / fadeFrames));
    mix.Left()[n - 1 - k] *= w;
    mix.Right()[n - 1 - k] *= w;
  }
}

dsp::StereoBuffer MusicRenderer::RenderMix(const MusicPiece& piece) {
  const dsp::DenormalGuard fast;
  const Sequencer& seq = piece.sequencer;
  const float fs = seq.SampleRate();
  const auto loopFrames = static_cast<std::size_t>(seq.BeatsToFrames(piece.lengthBeats));
  const auto tailFrames = static_cast<std::size_t>(std::lround(piece.tailSeconds * fs));
  MixBus bus(loopFrames + tailFrames);
  seq.Render(bus);
  if (piece.reverbReturn > 0.0f) {
    AddAtHalfRate(bus.reverbSend, bus.dry, [&](std::span<float> in, dsp::StereoBuffer& out) {
      dsp::Reverb(piece.reverb, fs / 2).Process(in, out, piece.reverbReturn);
    });
  }
  if (piece.delayReturn > 0.0f) {
    AddAtHalfRate(bus.delaySend, bus.dry, [&](std::span<float> in, dsp::StereoBuffer& out) {
      dsp::FeedbackDelay(piece.delay, fs / 2).Process(in, out, piece.delayReturn);
    });
  }
  FadeTail(bus.dry, static_cast<std::size_t>(std::min(piece.tailSeconds, TAIL_FADE_SECONDS) * fs));
  if (piece.loop) bus.dry.FoldTail(loopFrames);
  return std::move(bus.dry);
}

SoundClip MusicRenderer::Render(std::string name, const MusicPiece& piece) {
  dsp::StereoBuffer mix = RenderMix(piece);
  if (piece.loop) return ClipMastering::FinishLoop(std::move(name), std::move(mix));
  return ClipMastering::FinishJingle(std::move(name), std::move(mix));
}

}  // namespace Vellmora::content::music
