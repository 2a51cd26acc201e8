/*
 * Turns a composed piece into a finished clip. RenderMix lets the sequencer fill a bus, adds
 * reverb and echo from the sends to the dry mix, fades the end and, for a loop, folds the ring-out
 * back. Render then passes the result to the mastering step for its kind.
 */
#include "content/sound/music/MusicRenderer.h"

#include <cmath>
#include <numbers>
#include <utility>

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
  if (n < 4) return;
  // The extra slot gives the last odd frame a right-hand neighbour: 10 frames need samples 0 to 5.
  const std::size_t half = n / 2 + 1;
  std::vector<float> low(half, 0.0f);
  // [1 2 1] / 4 before dropping every other frame keeps most of the top octave from folding down.
  const float* in = send.data();
  // The neighbour before the first frame counts as silence.
  low[0] = 0.5f * in[0] + 0.25f * in[1];
  std::size_t i = 1;
  for (; 2 * i + 1 < n; ++i) low[i] = 0.25f * (in[2 * i - 1] + in[2 * i + 1]) + 0.5f * in[2 * i];
  // Runs only for an odd length, where the last even frame has no right-hand neighbour.
  for (; 2 * i < n && i < half; ++i) low[i] = 0.25f * in[2 * i - 1] + 0.5f * in[2 * i];
  dsp::StereoBuffer wet(half);
  effect(low, wet);
  // Back up by linear interpolation: even frames take the low-rate sample, odd ones the midpoint.
  for (auto [out, w] :
       {std::pair{mix.Left().data(), wet.Left().data()}, std::pair{mix.Right().data(), wet.Right().data()}}) {
    std::size_t k = 0;
    for (; 2 * k + 1 < n && k + 1 < half; ++k) {
      out[2 * k] += w[k];
      out[2 * k + 1] += 0.5f * (w[k] + w[k + 1]);
    }
    for (; 2 * k < n; ++k) out[2 * k] += w[k];
  }
}

// The render stops at the end of the ring-out; easing it to silence there
// keeps the cut (folded into the loop for loops) from ever being heard.
void MusicRenderer::FadeTail(dsp::StereoBuffer& mix, std::size_t fadeFrames) {
  const std::size_t n = mix.Frames();
  fadeFrames = std::min(fadeFrames, n);
  for (std::size_t k = 0; k < fadeFrames; ++k) {
    // k counts back from the end, so the last frame gets weight 0 and earlier ones rise towards 1.
    const auto w =
        static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(k) / fadeFrames));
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
      // The effect is built for the halved rate because that is the rate of the samples it
      // receives.
      dsp::Reverb(piece.reverb, fs / 2).Process(in, out, piece.reverbReturn);
    });
  }
  if (piece.delayReturn > 0.0f) {
    AddAtHalfRate(bus.delaySend, bus.dry, [&](std::span<float> in, dsp::StereoBuffer& out) {
      dsp::FeedbackDelay(piece.delay, fs / 2).Process(in, out, piece.delayReturn);
    });
  }
  // Capped by the tail length, so the fade stays within the ring-out and leaves the written beats
  // alone.
  FadeTail(bus.dry, static_cast<std::size_t>(std::min(piece.tailSeconds, TAIL_FADE_SECONDS) * fs));
  // Folding must follow the fade, or the cut end would land in the loop as a click.
  if (piece.loop) bus.dry.FoldTail(loopFrames);
  // A member of a local is not moved on return by itself; without the move the whole mix would be
  // copied.
  return std::move(bus.dry);
}

SoundClip MusicRenderer::Render(std::string name, const MusicPiece& piece) {
  // The guard inside RenderMix ends when it returns, so mastering needs this one.
  const dsp::DenormalGuard fast;
  dsp::StereoBuffer mix = RenderMix(piece);
  if (piece.loop) return ClipMastering::FinishLoop(std::move(name), std::move(mix));
  return ClipMastering::FinishJingle(std::move(name), std::move(mix));
}

}  // namespace Vellmora::content::music
