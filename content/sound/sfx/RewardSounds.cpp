/*
 * Renders the reward sounds, mostly from instrument notes placed on a canvas by AddNote, with
 * sparkle on top. Creak and the swish in MergeResult instead synthesise their own sample loops
 * through Draw. Where reverb and a fade are used they come at the end, reverb first, so that the
 * fade also covers the room's tail. Fixed seeds give the random parts the same choices on each
 * render.
 */
#include "content/sound/sfx/RewardSounds.h"

#include <array>
#include <cmath>

#include "content/sound/dsp/Biquad.h"
#include "content/sound/dsp/Oscillator.h"
#include "content/sound/dsp/Rng.h"
#include "content/sound/music/DrumKit.h"
#include "content/sound/music/Instruments.h"
#include "content/sound/sfx/EffectVoices.h"

namespace Vellmora::content::sfx {

using Tone = EffectVoices::Tone;
using Noise = EffectVoices::Noise;
using dsp::Biquad;
using dsp::NoiseColor;
using dsp::Waveform;

namespace {

void Creak(EffectCanvas& canvas, double start, double seconds) {
  // Stick-slip: a buzzy saw whose pitch wanders and whose level comes in
  // little grabs, through two resonances of the wood.
  const float fs = canvas.SampleRate();
  dsp::Oscillator saw(Waveform::Saw, fs, 110.0f);
  dsp::Biquad body(Biquad::Type::BandPass, 850.0f, 3.0f, fs);
  dsp::Biquad squeak(Biquad::Type::BandPass, 2100.0f, 4.0f, fs);
  dsp::Rng rng(71);
  float pitch = 110.0f, target = 130.0f, grip = 0.0f, grab = 0.0f;
  int frame = 0;
  canvas.Draw(start, seconds, [&](float t) {
    // A new target is picked every 441 frames, 10 ms at 44100 Hz. The pitch closes 0.2% of the gap
    // per sample, about 59% before the next target, so it wanders without settling.
    if (frame++ % 441 == 0) target = rng.Range(85.0f, 170.0f);
    pitch += (target - pitch) * 0.002f;
    saw.SetFrequency(pitch);
    // Each grab of the hinge swells in over a few milliseconds: a texture, not clicks.
    if (frame % 1200 == 0 || grip < 0.05f) grip = rng.Range(0.6f, 1.0f);
    grip *= 0.9993f;
    grab += (grip - grab) * 0.01f;
    const float u = t / static_cast<float>(seconds);
    // Half a sine over the whole creak: silent at both ends, so it neither starts nor stops with a
    // click.
    const float env = std::sin(3.14159f * u);
    const float x = saw.Next();
    return (body.Process(x) + 0.5f * squeak.Process(x)) * env * grab;
  });
}

}  // namespace

std::vector<float> RewardSounds::GetGoods(float sampleRate) {
  EffectCanvas canvas(0.38, sampleRate);
  const music::Instrument coin = music::Instruments::Pluck(Waveform::Square, 6000.0f, 0.12f);
  const music::Instrument bell = music::Instruments::Bell(0.35f);
  canvas.AddNote(coin, 0.0, 0.06, 83, 0.8f, 0.35f, 81);  // B5
  // The bell sounds an octave above the coin on both notes: 95 over 83, then 100 over 88.
  canvas.AddNote(bell, 0.0, 0.06, 95, 0.8f, 0.5f, 82);   // B6
  canvas.AddNote(coin, 0.07, 0.2, 88, 0.9f, 0.35f, 83);  // E6
  canvas.AddNote(bell, 0.07, 0.2, 100, 0.9f, 0.6f, 84);  // E7
  EffectVoices::AddSparkle(canvas, 0.05, 0.22, 6, 4500, 9000, 0.1f, 85);
  return canvas.Take();
}

std::vector<float> RewardSounds::TreasureGet(float sampleRate) {
  EffectCanvas canvas(0.45, sampleRate);
  // The upward glide takes 0.045 s, so the first mallet note at 0.04 s arrives as it reaches the
  // top.
  EffectVoices::AddTone(canvas, 0.0, Tone{Waveform::Sine, 300, 720, 0.045f, false, 0.001f, 0.08f, 0.8f});
  const music::Instrument mallet = music::Instruments::Marimba();
  const music::Instrument bell = music::Instruments::Bell(0.4f);
  canvas.AddNote(mallet, 0.04, 0.1, 79, 0.9f, 0.8f, 91);  // G5
  canvas.AddNote(mallet, 0.11, 0.2, 86, 1.0f, 0.8f, 92);  // D6
  canvas.AddNote(bell, 0.11, 0.2, 98, 0.7f, 0.35f, 93);   // D7
  EffectVoices::AddSparkle(canvas, 0.12, 0.2, 4, 5000, 9000, 0.1f, 94);
  return canvas.Take();
}

std::vector<float> RewardSounds::ChestOpen(float sampleRate) {
  EffectCanvas canvas(1.6, sampleRate);
  Creak(canvas, 0.0, 0.5);
  // The knock lands at 0.48 s, while the last 0.02 s of the creak fades out beneath it.
  EffectVoices::AddTone(canvas, 0.48, Tone{Waveform::Sine, 260, 140, 0.015f, true, 0.001f, 0.14f, 0.8f});
  EffectVoices::AddNoise(
      canvas, 0.48, Noise{NoiseColor::White, Biquad::Type::BandPass, 700, 1.0f, 0.0008f, 0.06f, 0.5f, 101});
  // The glitter rises as the lid swings open.
  const music::Instrument bell = music::Instruments::Bell(0.7f);
  constexpr std::array<int, 9> sparkle{84, 86, 88, 91, 93, 96, 98, 100, 103};
  double at = 0.56;
  for (std::size_t i = 0; i < sparkle.size(); ++i) {
    canvas.AddNote(bell, at, 0.2, sparkle[i], 0.8f, 0.32f + 0.03f * static_cast<float>(i), 102 + i);
    // The gaps shrink from 0.055 s by 3 ms a note, so the run speeds up and its ninth note falls
    // at about 0.916 s. More notes would need a smaller step, since the gap must stay positive.
    at += 0.055 - 0.003 * static_cast<double>(i);
  }
  for (int midi : {84, 88, 91}) canvas.AddNote(bell, 0.62, 0.4, midi, 0.6f, 0.25f, 120 + midi);
  EffectVoices::AddSparkle(canvas, 0.6, 0.6, 10, 5000, 10000, 0.08f, 121);
  canvas.AddReverb({1.3f, 1.0f, 6000.0f, 0.015f}, 0.3f);
  // Fades from 1.35 s to the end. It has to follow the reverb, or the tail would still be cut off
  // abruptly.
  canvas.FadeOut(0.25);
  return canvas.Take();
}

std::vector<float> RewardSounds::MergeResult(float sampleRate) {
  EffectCanvas canvas(0.8, sampleRate);
  // A quick filtered swish upwards, then the chord rings out.
  const float fs = sampleRate;
  dsp::Oscillator saw(Waveform::Saw, fs, 220.0f);
  dsp::Biquad tone(Biquad::Type::LowPass, 1200.0f, 0.9f, fs);
  int frame = 0;
  canvas.Draw(0.0, 0.13, [&](float t) {
    const float u = t / 0.13f;
    // Runs on the first frame too, so the settings given at construction are replaced before a
    // sample is processed. From then on the cutoff climbs evenly from 500 towards 4500 Hz in steps
    // of 32 frames.
    if (frame++ % 32 == 0) tone.Set(Biquad::Type::LowPass, 500.0f + 4000.0f * u, 1.2f, fs);
    // Rises by a factor of three on an even musical scale: 220 Hz at the start, about 381 halfway
    // and 660 at the end.
    saw.SetFrequency(220.0f * std::pow(3.0f, u));
    return tone.Process(saw.Next()) * 0.35f * std::sin(3.14159f * u);
  });
  const music::Instrument bell = music::Instruments::Bell(0.6f);
  const music::Instrument pluck = music::Instruments::Pluck(Waveform::Square, 5000.0f, 0.2f);
  constexpr std::array<int, 3> chord{84, 88, 91};  // C6 E6 G6
  for (std::size_t i = 0; i < chord.size(); ++i) {
    // The notes are strummed at 0.1, 0.118 and 0.136 s; the first overlaps the end of the 0.13 s
    // swish, leaving no gap.
    const double at = 0.1 + 0.018 * static_cast<double>(i);
    canvas.AddNote(bell, at, 0.3, chord[i], 0.9f, 0.5f, 131 + i);
    canvas.AddNote(pluck, at, 0.15, chord[i] - 12, 0.8f, 0.15f, 134 + i);
  }
  canvas.AddNote(bell, 0.16, 0.3, 96, 0.8f, 0.3f, 137);
  EffectVoices::AddSparkle(canvas, 0.14, 0.3, 6, 5000, 9000, 0.1f, 138);
  canvas.AddReverb({1.0f, 0.9f, 6000.0f, 0.01f}, 0.2f);
  return canvas.Take();
}

std::vector<float> RewardSounds::SkillLevelUp(float sampleRate) {
  EffectCanvas canvas(1.2, sampleRate);
  const music::Instrument pluck = music::Instruments::Pluck(Waveform::Pulse, 5500.0f, 0.2f);
  const music::Instrument bell = music::Instruments::Bell(0.6f);
  constexpr std::array<int, 6> arpeggio{72, 76, 79, 84, 88, 91};  // C5 .. G6
  for (std::size_t i = 0; i < arpeggio.size(); ++i) {
    const double at = 0.055 * static_cast<double>(i);
    // Velocity grows from 0.7 to 0.95 over the six notes, leading up to the full 1.0 of the top
    // bell.
    const float v = 0.7f + 0.05f * static_cast<float>(i);
    canvas.AddNote(pluck, at, 0.08, arpeggio[i], v, 0.3f, 141 + i);
    canvas.AddNote(bell, at, 0.08, arpeggio[i] + 12, v, 0.3f, 147 + i);
  }
  // The next step of the run, 6 x 0.055 s, so the final chord arrives in time. Keep it in line
  // with the note count and spacing.
  constexpr double top = 0.33;
  canvas.AddNote(music::Instruments::Bell(1.0f), top, 0.5, 96, 1.0f, 0.7f, 153);  // C7
  for (int midi : {84, 88, 91}) canvas.AddNote(pluck, top, 0.35, midi, 0.7f, 0.18f, 154 + midi);
  EffectVoices::AddSparkle(canvas, top, 0.45, 8, 5000, 10000, 0.09f, 155);
  canvas.AddReverb({1.2f, 1.0f, 6500.0f, 0.012f}, 0.3f);
  return canvas.Take();
}

std::vector<float> RewardSounds::DrumRoll(float sampleRate) {
  EffectCanvas canvas(2.3, sampleRate);
  const music::Instrument snare = music::DrumKit::Snare();
  dsp::Rng rng(161);
  double at = 0.0;
  int stroke = 0;
  // Strokes tighten and swell towards the accent.
  while (at < 1.38) {
    const double u = at / 1.38;
    const float v = 0.25f + 0.55f * static_cast<float>(u) + rng.Range(-0.05f, 0.05f);
    const float hand = stroke % 2 == 0 ? 1.0f : 0.88f;
    canvas.AddNote(snare, at, 0.05, 60, v, hand, 162 + static_cast<std::uint64_t>(stroke));
    // The gap narrows from 0.07 s to about 0.045 s, and the jitter of 3 ms is too small to make it
    // negative, so the loop ends.
    at += 0.07 - 0.025 * u + rng.Range(-0.003f, 0.003f);
    ++stroke;
  }
  // Strokes start before 1.38 s, so the accent stands at least 0.04 s clear of the roll.
  constexpr double hit = 1.42;
  canvas.AddNote(snare, hit, 0.1, 60, 1.0f, 1.2f, 201);
  canvas.AddNote(music::DrumKit::Kick(), hit, 0.1, 36, 1.0f, 1.1f, 202);
  canvas.AddNote(music::DrumKit::Crash(), hit, 0.5, 60, 1.0f, 0.7f, 203);
  canvas.AddReverb({0.9f, 0.8f, 5000.0f, 0.01f}, 0.18f);
  // Fades the last half second, from 1.8 s, taking the crash and the reverb down together.
  canvas.FadeOut(0.5);
  return canvas.Take();
}

}  // namespace Vellmora::content::sfx
