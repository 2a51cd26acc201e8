#pragma once
#include <cstdint>

namespace engine {

// How a drawn piece combines with what is already on screen. Alpha is the usual
// "over" compositing of straight-alpha colours; Additive adds colour weighted by
// alpha, for glows, sparks and flashes.
enum class BlendMode : std::uint8_t { Alpha, Additive };

}  // namespace engine
