#pragma once
#include <SDL_render.h>

#include <span>
#include <vector>

namespace engine {

// Cuts large textured triangles into smaller ones for SDL's software renderer.
// Its triangle blitter (SDL 2.26) overflows a 32-bit product of a triangle's
// area in pixels and its texture's size, and crashes: a panel from a 2046-pixel
// art page stretched over a phone-sized offscreen screen is enough. Each cut
// joins the edges' midpoints, so positions, texture coordinates and colours
// stay on the same affine map and the picture is unchanged. Pieces wholly
// outside the target are dropped. The buffers are kept between calls, so
// steady drawing allocates nothing.
class TriangleSplitter {
 public:
  // A triangle is drawn uncut while its bounding box (width x height, in pixels)
  // times its texture's larger side stays under this: an eighth of the overflow.
  static constexpr double kMaxBoxTexels = 268435456.0;  // 2^31 / 8
  static float MaxBoxPixels(int textureSize);

  // Looks at the triangles indices[first, first + count) of vertices on a target
  // of width x height pixels, textured from a texture whose larger side is
  // textureSize. False when none needs cutting (draw them as they are); true
  // when vertices() and indices() hold the whole batch, cut.
  bool Split(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int first, int count,
             int width, int height, int textureSize);
  std::span<const SDL_Vertex> vertices() const { return vertices_; }
  std::span<const int> indices() const { return indices_; }

 private:
  void Add(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  float width_ = 0.0f;
  float height_ = 0.0f;
  float maxBox_ = 0.0f;
};

}  // namespace engine
