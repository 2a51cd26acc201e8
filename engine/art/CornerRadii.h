#pragma once

namespace engine::art {

// Radius per corner of a rounded rectangle, clockwise from the top-left.
struct CornerRadii {
  float topLeft = 0.0f;
  float topRight = 0.0f;
  float bottomRight = 0.0f;
  float bottomLeft = 0.0f;

  static constexpr CornerRadii All(float r) { return {r, r, r, r}; }
  static constexpr CornerRadii Top(float r) { return {r, r, 0.0f, 0.0f}; }
  static constexpr CornerRadii Bottom(float r) { return {0.0f, 0.0f, r, r}; }
};

}  // namespace engine::art
