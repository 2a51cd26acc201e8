/*
 * Reorders recorded triangle runs so that those sharing a state end up side by side. Measure finds
 * each run's screen box and vertex range, then Append gives each run a depth from the earlier runs
 * it overlaps, sorts by depth and state, and copies the runs to the target. Runs that overlap with
 * different states get different depths, so sorting cannot swap them.
 */
#include "engine/render/OverlapBatcher.h"

#include <algorithm>

#include "engine/render/DrawList.h"

namespace engine {

namespace {

bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
  // The comparisons are strict, so boxes that merely share an edge do not hold each other back.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

bool OverlapBatcher::SameState(const DrawCommand& a, const DrawCommand& b) {
  // Clip rectangles count only when clipping is on; a leftover rectangle in an unclipped command
  // is ignored.
  return a.texture == b.texture && a.blend == b.blend && a.clipped == b.clipped &&
         (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h));
}

// Screen bounds (cut to the clip) and vertex range of every run.
void OverlapBatcher::Measure(const DrawList& source) {
  runs_.clear();
  const auto commands = source.commands();
  const auto indices = source.indices();
  const auto vertices = source.vertices();
  for (int c = 0; c < static_cast<int>(commands.size()); ++c) {
    const DrawCommand& cmd = commands[static_cast<std::size_t>(c)];
    if (cmd.kind != DrawCommand::Kind::Triangles || cmd.indexCount <= 0) continue;
    // The vertex range starts reversed, so the first index sets both ends.
    Run run{c, 0, 1 << 30, -1, {}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i) {
      const int v = indices[static_cast<std::size_t>(i)];
      run.firstVertex = std::min(run.firstVertex, v);
      run.lastVertex = std::max(run.lastVertex, v);
      const SDL_FPoint& p = vertices[static_cast<std::size_t>(v)].position;
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (cmd.clipped) {
      x0 = std::max(x0, static_cast<float>(cmd.clip.x)), y0 = std::max(y0, static_cast<float>(cmd.clip.y));
      x1 = std::min(x1, static_cast<float>(cmd.clip.x + cmd.clip.w));
      y1 = std::min(y1, static_cast<float>(cmd.clip.y + cmd.clip.h));
    }
    // A run wholly outside its clip gets a size of zero instead of a negative one.
    run.box = SDL_FRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    runs_.push_back(run);
  }
}

void OverlapBatcher::Append(const DrawList& source, DrawList& target) {
  Measure(source);
  const auto commands = source.commands();
  const int n = static_cast<int>(runs_.size());
  // Each run is checked against all earlier ones, at most 130,816 pairs for 512 runs. Above the
  // limit the runs keep their recorded order.
  if (n <= kMaxRuns) {
    for (int i = 0; i < n; ++i) {
      Run& r = runs_[static_cast<std::size_t>(i)];
      const DrawCommand& mine = commands[static_cast<std::size_t>(r.command)];
      for (int j = 0; j < i; ++j) {
        const Run& earlier = runs_[static_cast<std::size_t>(j)];
        if (!Overlap(r.box, earlier.box)) continue;
        // Sharing a state allows the same depth, while a different one must go a step later. Two
        // separate buttons, each a picture with text on it, get depths 0, 1, 0, 1, so both
        // pictures are drawn before both texts.
        const int need = earlier.depth + (SameState(mine, commands[static_cast<std::size_t>(earlier.command)]) ? 0 : 1);
        r.depth = std::max(r.depth, need);
      }
    }
    std::sort(runs_.begin(), runs_.end(), [&](const Run& a, const Run& b) {
      if (a.depth != b.depth) return a.depth < b.depth;
      const DrawCommand& ca = commands[static_cast<std::size_t>(a.command)];
      const DrawCommand& cb = commands[static_cast<std::size_t>(b.command)];
      if (ca.texture != cb.texture) return ca.texture < cb.texture;
      if (ca.blend != cb.blend) return ca.blend < cb.blend;
      // Overlapping runs of one state may have equal depth, and std::sort is not stable, so the
      // recorded position must decide between them.
      return a.command < b.command;
    });
  }
  // The target's clip is copied here and put back after the runs, so whatever is recorded next is
  // clipped as before.
  const bool clipped = target.clipped();
  const SDL_Rect clip = target.clip();
  for (const Run& r : runs_) target.AppendRun(source, commands[static_cast<std::size_t>(r.command)], r.firstVertex, r.lastVertex);
  target.SetClip(clipped ? &clip : nullptr);
}

}  // namespace engine
