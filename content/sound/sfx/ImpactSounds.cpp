/*
 * Renders the hits and explosions by stacking EffectVoices layers on a canvas sized for the sound.
 * The usual recipe is a falling sine for weight, filtered noise for the crack and grains for
 * debris, followed by a soft clip in all but the lightest hit. Noise layers carry their own seeds,
 * so layers of the same colour do not share one random sequence. The settings are filled in by
 * position, so reordering the fields of Tone, Noise, Grains or Whoosh would change these sounds.
 */
#include "content/sound/sfx/ImpactSounds.h"

#include "content/sound/sfx/EffectVoices.h"

namespace Vellmora::content::sfx {

using Tone = EffectVoices::Tone;
using Noise = EffectVoices::Noise;
using Grains = EffectVoices::Grains;
using dsp::Biquad;
using dsp::NoiseColor;
using dsp::Waveform;

std::vector<float> ImpactSounds::BrickHit(float sampleRate) {
  // The longest layer lasts 0.0607 s, so it fades out just inside the canvas.
  EffectCanvas canvas(0.065, sampleRate);
  // Rounded body with a quick settle, a faint upper partial and a tiny contact click;
  // nothing above a few kHz, so a hundred of them a minute stay easy on the ear.
  EffectVoices::AddTone(canvas, 0.0, Tone{Waveform::Sine, 1180, 780, 0.008f, true, 0.0007f, 0.06f, 1.0f});
  EffectVoices::AddTone(canvas, 0.0, Tone{Waveform::Sine, 2650, 1800, 0.006f, true, 0.0005f, 0.022f, 0.22f});
  EffectVoices::AddTone(canvas, 0.0,
                        Tone{Waveform::Triangle, 420, 330, 0.01f, true, 0.001f, 0.05f, 0.3f, 1500});
  EffectVoices::AddNoise(
      canvas, 0.0, Noise{NoiseColor::White, Biquad::Type::BandPass, 3000, 1.2f, 0.0003f, 0.006f, 0.18f, 11});
  return canvas.Take();
}

std::vector<float> ImpactSounds::BrickBreak(float sampleRate) {
  EffectCanvas canvas(0.3, sampleRate);
  EffectVoices::AddTone(canvas, 0.0, Tone{Waveform::Sine, 230, 70, 0.025f, true, 0.001f, 0.16f, 0.7f});
  EffectVoices::AddNoise(
      canvas, 0.0, Noise{NoiseColor::White, Biquad::Type::BandPass, 2300, 0.7f, 0.0008f, 0.14f, 0.9f, 21});
  EffectVoices::AddNoise(
      canvas, 0.0, Noise{NoiseColor::White, Biquad::Type::HighPass, 5000, 0.7f, 0.0005f, 0.05f, 0.35f, 22});
  // The last grain can start at 0.114 s and last about 0.02 s, well inside the 0.3 s canvas.
  EffectVoices::AddGrains(canvas, 0.004, 0.11, Grains{10, 1500, 6500, 0.004f, 0.02f, 0.7f, 23});
  EffectVoices::AddTone(canvas, 0.0, Tone{Waveform::Sine, 3300, 3100, 0.02f, true, 0.0005f, 0.035f, 0.12f});
  // Clipping comes after all the layers because it measures the peak of the finished mix; a layer
  // added later would escape the saturation.
  canvas.SoftClip(1.8f);
  return canvas.Take();
}

std::vector<float> ImpactSounds::BossDie(float sampleRate) {
  // The dry layers are over by about 1.91 s, when the rumble ends. The rest of the 2.3 s is left
  // for the reverb tail.
  EffectCanvas canvas(2.3, sampleRate);
  EffectVoices::AddNoise(
      canvas, 0.0, Noise{NoiseColor::White, Biquad::Type::HighPass, 900, 0.7f, 0.0008f, 0.12f, 0.9f, 31});
  // The boom: a deep drop with a long body, then brown-noise rumble that darkens.
  EffectVoices::AddTone(canvas, 0.0, Tone{Waveform::Sine, 120, 32, 0.12f, true, 0.002f, 1.6f, 1.0f});
  EffectVoices::AddNoise(canvas, 0.0,
                         Noise{NoiseColor::Brown, Biquad::Type::LowPass, 900, 0.7f, 0.006f, 1.9f, 1.1f, 32});
  EffectVoices::AddNoise(canvas, 0.0,
                         Noise{NoiseColor::Pink, Biquad::Type::BandPass, 1800, 0.6f, 0.003f, 0.6f, 0.6f, 33});
  // Secondary blasts keep it rolling.
  EffectVoices::AddTone(canvas, 0.2, Tone{Waveform::Sine, 95, 40, 0.08f, true, 0.002f, 0.7f, 0.6f});
  EffectVoices::AddNoise(canvas, 0.2,
                         Noise{NoiseColor::Pink, Biquad::Type::BandPass, 1200, 0.7f, 0.002f, 0.4f, 0.5f, 34});
  // The blasts shrink as they go: the sine starts at 120, 95 and then 85 Hz with gains of 1.0, 0.6
  // and 0.45, and the pink noise moves down from 1800 to 1200 and 900 Hz.
  EffectVoices::AddTone(canvas, 0.46, Tone{Waveform::Sine, 85, 38, 0.08f, true, 0.002f, 0.6f, 0.45f});
  EffectVoices::AddNoise(canvas, 0.46,
                         Noise{NoiseColor::Pink, Biquad::Type::BandPass, 900, 0.7f, 0.002f, 0.4f, 0.4f, 35});
  EffectVoices::AddGrains(canvas, 0.05, 1.3, Grains{26, 900, 4500, 0.005f, 0.03f, 0.5f, 36});
  // The reverb goes in before the clip, so the tail and the dry sound are saturated as one mix.
  canvas.AddReverb({1.6f, 1.4f, 3000.0f, 0.02f}, 0.35f);
  canvas.SoftClip(2.0f);
  return canvas.Take();
}

std::vector<float> ImpactSounds::SkillRock(float sampleRate) {
  EffectCanvas canvas(0.95, sampleRate);
  // It falls first, then lands.
  EffectVoices::AddWhoosh(canvas, 0.0, 0.16,
                          EffectVoices::Whoosh{350, 1300, 1.2f, 0.14f, 0.03f, 0.35f, NoiseColor::Pink, 41});
  // Equals the rise time of the whoosh above, so the thud hits when the fall is loudest. The
  // whoosh has 0.02 s left by then, enough for its 0.03 s decay to drop to about 0.01. Change the
  // two times together.
  constexpr double land = 0.14;
  EffectVoices::AddTone(canvas, land, Tone{Waveform::Sine, 105, 36, 0.05f, true, 0.001f, 0.7f, 1.0f});
  EffectVoices::AddNoise(canvas, land,
                         Noise{NoiseColor::Brown, Biquad::Type::LowPass, 650, 0.7f, 0.002f, 0.45f, 0.9f, 42});
  EffectVoices::AddNoise(
      canvas, land, Noise{NoiseColor::White, Biquad::Type::BandPass, 900, 0.9f, 0.0005f, 0.05f, 0.5f, 43});
  // Gravel starts 0.03 s after the impact and can scatter until 0.77 s, thinning out as the thud
  // decays.
  EffectVoices::AddGrains(canvas, land + 0.03, 0.6, Grains{22, 1800, 5000, 0.003f, 0.012f, 0.28f, 44});
  canvas.SoftClip(2.2f);
  return canvas.Take();
}

std::vector<float> ImpactSounds::SkillRockAttack(float sampleRate) {
  EffectCanvas canvas(0.26, sampleRate);
  // Built like the landing thud but pitched higher, 170 to 55 Hz against 105 to 36, and with a
  // decay of 0.16 s instead of 0.7.
  EffectVoices::AddTone(canvas, 0.0, Tone{Waveform::Sine, 170, 55, 0.02f, true, 0.0008f, 0.16f, 0.85f});
  EffectVoices::AddNoise(
      canvas, 0.0, Noise{NoiseColor::White, Biquad::Type::BandPass, 1400, 0.8f, 0.0006f, 0.09f, 0.75f, 51});
  EffectVoices::AddNoise(canvas, 0.0,
                         Noise{NoiseColor::Brown, Biquad::Type::LowPass, 500, 0.7f, 0.001f, 0.15f, 0.5f, 52});
  EffectVoices::AddGrains(canvas, 0.015, 0.14, Grains{7, 1200, 4000, 0.004f, 0.015f, 0.4f, 53});
  canvas.SoftClip(2.0f);
  return canvas.Take();
}

}  // namespace Vellmora::content::sfx
