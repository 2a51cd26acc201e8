/*
 * A small colour value type that can be built from floats, a hex number or bytes, blended and
 * multiplied as floats, then packed into 32 bits. Components are not clamped when stored or
 * multiplied; only ToByte forces them into 0..1.
 */
#pragma once
#include <algorithm>
#include <cstdint>

namespace engine {

// Linear-space RGBA with components in 0..1 (straight alpha).
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // 0xRRGGBB with a separate alpha.
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    // Bits above the low 24 are masked off. For example 0xFF8000 gives r = 1, g = 128/255 (about
    // 0.502) and b = 0.
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
  }
  static constexpr Color Bytes(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255) {
    return {r_ / 255.0f, g_ / 255.0f, b_ / 255.0f, a_ / 255.0f};
  }

  static constexpr Color Lerp(Color x, Color y, float t) {
    // Clamping t keeps the result between x and y: t = 1.5 gives y, not a colour beyond it.
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Alpha is multiplied too, so tinting with a half-transparent colour halves the opacity.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;

  static constexpr std::uint8_t ToByte(float v) {
    // Adding 0.5 rounds to nearest, as the cast truncates: 0.5 becomes 127.5, then 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  // Packed as 0xAABBGGRR (byte order R, G, B, A in memory on little-endian).
  constexpr std::uint32_t ToRGBA32() const {
    // Opaque red packs to 0xFF0000FF.
    return static_cast<std::uint32_t>(ToByte(r)) | (static_cast<std::uint32_t>(ToByte(g)) << 8) |
           (static_cast<std::uint32_t>(ToByte(b)) << 16) | (static_cast<std::uint32_t>(ToByte(a)) << 24);
  }
};

}  // namespace engine
