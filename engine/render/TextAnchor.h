#pragma once
#include <cstdint>

#include "engine/core/Vector2.h"

namespace engine {

// Where text sits in its rectangle (or, for a text mesh, around its origin).
enum class TextAnchor : std::int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// How lines line up with each other inside a text block.
enum class TextAlignment : std::int32_t { Left = 0, Center = 1, Right = 2 };

// (0, 0) upper-left to (1, 1) lower-right: the fractions of free room left of and above the text.
constexpr Vector2 AnchorFractions(TextAnchor a) {
  const auto i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

constexpr TextAlignment HorizontalAlignmentOf(TextAnchor a) { return static_cast<TextAlignment>(static_cast<int>(a) % 3); }

}  // namespace engine
