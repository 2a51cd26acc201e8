#pragma once

namespace engine::art {

// Which points of a self-overlapping polygon or path count as inside.
enum class FillRule : int { NonZero, EvenOdd };

}  // namespace engine::art
