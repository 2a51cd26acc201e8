#pragma once
#include <cstdint>

namespace engine {

// How a repeating tween runs its passes.
enum class LoopType : std::uint8_t {
  Restart,  // every pass runs from the start value to the end value
  Yoyo,     // passes alternate direction
};

}  // namespace engine
