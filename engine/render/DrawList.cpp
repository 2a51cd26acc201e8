/*
 * Records drawing as one vertex array, one index array and a list of commands that point into the
 * index array. Reserve() picks the command through RunFor(), grows both arrays and counts the new
 * indices; AddQuad() and AppendRun() then fill the reserved tail. Indices are added only at the
 * end, so only the last command can be extended, which also preserves drawing order.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

namespace {
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
}  // namespace

void DrawList::Clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  clipped_ = false;
}

void DrawList::AddClear(const SDL_Rect& rect, SDL_Color color) {
  DrawCommand& c = commands_.emplace_back();
  // A command of this kind also ends the current run: RunFor() will not extend it, so later
  // triangles draw after the clear.
  c.kind = DrawCommand::Kind::Clear;
  c.clearRect = rect;
  c.clearColor = color;
  c.firstIndex = static_cast<int>(indices_.size());
}

void DrawList::SetClip(const SDL_Rect* rect) {
  clipped_ = rect != nullptr;
  clip_ = rect != nullptr ? *rect : SDL_Rect{};
}

DrawCommand& DrawList::RunFor(Texture* texture, BlendMode blend) {
  if (!commands_.empty()) {
    DrawCommand& last = commands_.back();
    if (last.kind == DrawCommand::Kind::Triangles && last.texture == texture && last.blend == blend &&
        last.clipped == clipped_ && (!clipped_ || SameRect(last.clip, clip_))) {
      return last;
    }
  }
  DrawCommand& c = commands_.emplace_back();
  c.texture = texture;
  c.blend = blend;
  c.clipped = clipped_;
  c.clip = clip_;
  c.firstIndex = static_cast<int>(indices_.size());
  return c;
}

// Growing the arrays may move them, so pointers from vertexAt() or indexEnd() must not be kept
// across another call.
int DrawList::Reserve(Texture* texture, BlendMode blend, int vertexCount, int indexCount) {
  DrawCommand& run = RunFor(texture, blend);
  const int first = static_cast<int>(vertices_.size());
  vertices_.resize(vertices_.size() + static_cast<std::size_t>(vertexCount));
  indices_.resize(indices_.size() + static_cast<std::size_t>(indexCount));
  run.indexCount += indexCount;
  return first;
}

void DrawList::AddQuad(Texture* texture, BlendMode blend, const SDL_Vertex corners[4]) {
  const int base = Reserve(texture, blend, 4, 6);
  for (int i = 0; i < 4; ++i) vertices_[static_cast<std::size_t>(base + i)] = corners[i];
  int* idx = indexEnd(6);
  // Two triangles share the diagonal v0-v2: with base 8 the indices are 8, 9, 10 and 8, 10, 11.
  idx[0] = base;
  idx[1] = base + 1;
  idx[2] = base + 2;
  idx[3] = base;
  idx[4] = base + 2;
  idx[5] = base + 3;
}

void DrawList::AppendRun(const DrawList& from, const DrawCommand& run, int firstVertex, int lastVertex) {
  if (run.indexCount <= 0 || lastVertex < firstVertex) return;
  // This clip stays set on the list after the call. The run must not be one of this list's own
  // commands, because Reserve() may reallocate them while run is still being read.
  SetClip(run.clipped ? &run.clip : nullptr);
  const int count = lastVertex - firstVertex + 1;
  const int base = Reserve(run.texture, run.blend, count, run.indexCount);
  std::copy_n(from.vertices_.begin() + firstVertex, count, vertices_.begin() + base);
  int* out = indexEnd(run.indexCount);
  // Rebases absolute vertex numbers: if vertex 20 of the source lands at base 8, shift is -12 and
  // index 22 becomes 10.
  const int shift = base - firstVertex;
  for (int i = 0; i < run.indexCount; ++i) out[i] = from.indices_[static_cast<std::size_t>(run.firstIndex + i)] + shift;
}

int DrawList::triangleCommandCount() const {
  int n = 0;
  for (const DrawCommand& c : commands_) n += (c.kind == DrawCommand::Kind::Triangles && c.indexCount > 0) ? 1 : 0;
  return n;
}

}  // namespace engine
