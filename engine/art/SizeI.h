#pragma once

namespace engine::art {

// Width and height in whole pixels.
struct SizeI {
  int width = 0;
  int height = 0;

  constexpr bool empty() const { return width <= 0 || height <= 0; }
  constexpr bool operator==(const SizeI&) const = default;
};

}  // namespace engine::art
