#pragma once
#include <algorithm>
#include <cstdint>

#include "engine/art/BlendMode.h"
#include "engine/art/Pixel.h"

namespace engine::art::detail {

// 8-bit pixel arithmetic shared by the compositor, blits and resampling. Pixels
// are straight alpha; every blend works out the premultiplied result and stores
// it back straight.
struct Blend {
  // a * b / 255, rounded, for a and b in 0..255.
  static constexpr std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
    std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
  }

  // Source colour rgb with alpha sa (0..255) over d.
  static void Over(Pixel& d, Pixel s, std::uint32_t sa) {
    if (sa == 0) return;
    if (sa == 255 || d.a == 0) {
      s.a = static_cast<std::uint8_t>(sa);
      d = s;
      return;
    }
    std::uint32_t inv = 255 - sa;
    if (d.a == 255) {
      d.r = static_cast<std::uint8_t>((s.r * sa + d.r * inv + 127) / 255);
      d.g = static_cast<std::uint8_t>((s.g * sa + d.g * inv + 127) / 255);
      d.b = static_cast<std::uint8_t>((s.b * sa + d.b * inv + 127) / 255);
      return;
    }
    // Both partly transparent: blend premultiplied, divide back by the new alpha.
    std::uint32_t da = Mul255(d.a, inv);
    std::uint32_t oa = sa + da;
    std::uint32_t half = oa / 2;
    d.r = static_cast<std::uint8_t>((s.r * sa + d.r * da + half) / oa);
    d.g = static_cast<std::uint8_t>((s.g * sa + d.g * da + half) / oa);
    d.b = static_cast<std::uint8_t>((s.b * sa + d.b * da + half) / oa);
    d.a = static_cast<std::uint8_t>(oa);
  }

  // Premultiplied source added onto premultiplied destination, clamped.
  static void Add(Pixel& d, Pixel s, std::uint32_t sa) {
    if (sa == 0) return;
    std::uint32_t oa = std::min<std::uint32_t>(255, d.a + sa);
    auto channel = [&](std::uint8_t dc, std::uint8_t sc) {
      std::uint32_t sum = std::min<std::uint32_t>(255, Mul255(dc, d.a) + Mul255(sc, sa));
      return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (sum * 255 + oa / 2) / oa));
    };
    d = {channel(d.r, s.r), channel(d.g, s.g), channel(d.b, s.b), static_cast<std::uint8_t>(oa)};
  }

  // Destination-out: coverage sa removes that much of d.
  static void Erase(Pixel& d, std::uint32_t sa) {
    d.a = static_cast<std::uint8_t>(Mul255(d.a, 255 - sa));
    if (d.a == 0) d = {};
  }

  template <BlendMode M>
  static void Apply(Pixel& d, Pixel s, std::uint32_t sa) {
    if constexpr (M == BlendMode::Over) {
      Over(d, s, sa);
    } else if constexpr (M == BlendMode::Add) {
      Add(d, s, sa);
    } else {
      Erase(d, sa);
    }
  }
};

}  // namespace engine::art::detail
