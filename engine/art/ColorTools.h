#pragma once
#include <algorithm>
#include <cmath>

#include "engine/art/Pixel.h"
#include "engine/core/Color.h"

// Small colour helpers for drawing code. Colours are engine::Color (0..1 floats,
// straight alpha); Hex, Lerp and WithAlpha live on Color itself.
namespace engine::art {

// Towards white by amount (0..1); alpha kept.
constexpr Color Lighten(Color c, float amount) {
  Color l = Color::Lerp(c, Color::white(), amount);
  return l.WithAlpha(c.a);
}

// Towards black by amount (0..1); alpha kept.
constexpr Color Darken(Color c, float amount) {
  Color d = Color::Lerp(c, Color::black(), amount);
  return d.WithAlpha(c.a);
}

// Hue in degrees (any value, wraps), saturation and value in 0..1.
inline Color FromHsv(float hueDegrees, float s, float v, float alpha = 1.0f) {
  float h = std::fmod(hueDegrees, 360.0f);
  if (h < 0.0f) h += 360.0f;
  s = std::clamp(s, 0.0f, 1.0f);
  v = std::clamp(v, 0.0f, 1.0f);
  float c = v * s;
  float x = c * (1.0f - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1.0f));
  float m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h / 60.0f)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, alpha};
}

constexpr Pixel ToPixel(Color c) {
  return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

constexpr Color ToColor(Pixel p) { return Color::Bytes(p.r, p.g, p.b, p.a); }

}  // namespace engine::art
