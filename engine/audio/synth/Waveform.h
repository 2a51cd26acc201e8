#pragma once
#include <cstdint>

namespace engine {

// Shapes an Oscillator can make. Noise is white noise held for one period, so
// its "pitch" sets how rough it sounds.
enum class Waveform : std::uint8_t { Sine, Square, Triangle, Saw, Noise };

}  // namespace engine
