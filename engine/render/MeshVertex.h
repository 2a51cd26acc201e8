#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

// A vertex of custom geometry (particles, fills, lines) in an object's local
// units, with texture coordinates (v grows downward) and a colour.
struct MeshVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

// Texture coordinates of a rectangle: u left to right, v top to bottom.
struct UvRect {
  float u0 = 0.0f;
  float vTop = 0.0f;
  float u1 = 1.0f;
  float vBottom = 1.0f;
};

}  // namespace engine
