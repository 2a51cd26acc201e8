#pragma once
#include <SDL_render.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/BlendMode.h"

namespace engine {

class Texture;

// One step of a frame's drawing: triangles of one texture and blend mode under
// one clip rectangle, or a solid clear of a rectangle.
struct DrawCommand {
  enum class Kind : std::uint8_t { Triangles, Clear };
  Kind kind = Kind::Triangles;
  BlendMode blend = BlendMode::Alpha;
  bool clipped = false;
  Texture* texture = nullptr;  // null: untextured (vertex colours only)
  SDL_Rect clip{};             // target pixels, top-left origin, when clipped
  SDL_Rect clearRect{};
  SDL_Color clearColor{};
  int firstIndex = 0;
  int indexCount = 0;
};

// The frame's geometry in target pixels (top-left origin), recorded in drawing
// order. Consecutive triangles with the same texture, blend mode and clip merge
// into one command, so a backend issues one draw call per run. Buffers keep their
// capacity across Clear(), so a steady frame does not allocate.
class DrawList {
 public:
  void Clear();

  void AddClear(const SDL_Rect& rect, SDL_Color color);
  // Until the next call, triangles are clipped to rect (null: not clipped).
  void SetClip(const SDL_Rect* rect);
  bool clipped() const { return clipped_; }
  const SDL_Rect& clip() const { return clip_; }

  // Room for vertexCount vertices and indexCount indices in a run of (texture,
  // blend). Returns the index of the first new vertex; write the vertices through
  // vertices() and the indices (absolute vertex numbers) through indices().
  int Reserve(Texture* texture, BlendMode blend, int vertexCount, int indexCount);
  SDL_Vertex* vertexAt(int index) { return &vertices_[static_cast<std::size_t>(index)]; }
  int* indexEnd(int indexCount) { return indices_.data() + indices_.size() - indexCount; }
  // Four corners in order (v0, v1, v2, v3) around the quad.
  void AddQuad(Texture* texture, BlendMode blend, const SDL_Vertex corners[4]);

  // Copies one triangle run of another list (whose indices use vertices
  // firstVertex..lastVertex), under that run's clip.
  void AppendRun(const DrawList& from, const DrawCommand& run, int firstVertex, int lastVertex);

  std::span<const DrawCommand> commands() const { return commands_; }
  std::span<const SDL_Vertex> vertices() const { return vertices_; }
  std::span<const int> indices() const { return indices_; }
  int triangleCommandCount() const;

 private:
  DrawCommand& RunFor(Texture* texture, BlendMode blend);

  std::vector<DrawCommand> commands_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Rect clip_{};
  bool clipped_ = false;
};

}  // namespace engine
