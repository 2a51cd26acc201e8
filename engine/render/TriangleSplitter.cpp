/*
 * Subdivides triangles whose bounding box is too big for their texture's size and collects the
 * pieces as new vertex and index lists. Split scans the batch first and leaves early if nothing is
 * too large; otherwise it stores the limit and target size in members and runs Add on each
 * triangle, which recurses. The lists last until the next call that cuts, which clears them.
 */
#include "engine/render/TriangleSplitter.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Each cut quarters the box, so this reaches a pixel from far beyond any screen.
constexpr int kMaxDepth = 24;

struct Box {
  float left, bottom, right, top;
  float Pixels() const { return (right - left) * (top - bottom); }
};

Box BoxOf(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  return {std::min({a.position.x, b.position.x, c.position.x}),
          std::min({a.position.y, b.position.y, c.position.y}),
          std::max({a.position.x, b.position.x, c.position.x}),
          std::max({a.position.y, b.position.y, c.position.y})};
}

// Rounds halves up: 10 and 13 give 24 / 2 = 12. The sum is an int, so 255 + 255 + 1 does not wrap.
std::uint8_t Mid(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a + b + 1) / 2); }

SDL_Vertex Mid(const SDL_Vertex& a, const SDL_Vertex& b) {
  SDL_Vertex m;
  m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
  m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
  m.color = {Mid(a.color.r, b.color.r), Mid(a.color.g, b.color.g), Mid(a.color.b, b.color.b),
             Mid(a.color.a, b.color.a)};
  return m;
}

}  // namespace

// The limit shrinks as the texture grows: a side of 2048 allows 268435456 / 2048 = 131072 pixels,
// about a 362 x 362 box. Sizes below 1 count as 1.
float TriangleSplitter::MaxBoxPixels(int textureSize) {
  return static_cast<float>(kMaxBoxTexels / static_cast<double>(std::max(textureSize, 1)));
}

bool TriangleSplitter::Split(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int first,
                             int count, int width, int height, int textureSize) {
  const auto at = [&](int i) -> const SDL_Vertex& {
    return vertices[static_cast<std::size_t>(indices[static_cast<std::size_t>(first + i)])];
  };
  maxBox_ = MaxBoxPixels(textureSize);
  bool large = false;
  for (int i = 0; i + 2 < count && !large; i += 3)
    large = BoxOf(at(i), at(i + 1), at(i + 2)).Pixels() > maxBox_;
  if (!large) return false;
  vertices_.clear();
  indices_.clear();
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
  for (int i = 0; i + 2 < count; i += 3) Add(at(i), at(i + 1), at(i + 2), 0);
  return true;
}

void TriangleSplitter::Add(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) {
  const Box box = BoxOf(a, b, c);
  // Testing before cutting drops the off-target parts of a huge triangle without recursing into
  // them. A piece that only touches the edge is kept.
  if (box.right < 0.0f || box.top < 0.0f || box.left > width_ || box.bottom > height_) return;
  if (box.Pixels() > maxBox_ && depth < kMaxDepth) {
    const SDL_Vertex ab = Mid(a, b);
    const SDL_Vertex bc = Mid(b, c);
    const SDL_Vertex ca = Mid(c, a);
    // Three corner pieces and the middle one. Each is the parent at half scale, so its box has a
    // quarter of the area.
    Add(a, ab, ca, depth + 1);
    Add(ab, b, bc, depth + 1);
    Add(ca, bc, c, depth + 1);
    Add(ab, bc, ca, depth + 1);
    return;
  }
  // Pieces share no vertices: each adds three of its own, and the indices simply count up.
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  indices_.push_back(base);
  indices_.push_back(base + 1);
  indices_.push_back(base + 2);
}

}  // namespace engine
