#pragma once
#include <cstdint>

namespace engine::art {

// One RGBA8 pixel with straight (not premultiplied) alpha. Bytes sit in R, G, B, A
// order in memory, which is SDL_PIXELFORMAT_RGBA32 on every platform.
struct Pixel {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr bool operator==(const Pixel&) const = default;
};
static_assert(sizeof(Pixel) == 4, "Image rows are handed to SDL as packed RGBA32");

}  // namespace engine::art
