/*
 * Packs rectangles by trying each run as a left edge, resting the rectangle on the largest y among
 * the runs beneath it, then raising the outline there. The runs stay ordered by x and span the
 * page width without gaps, which both the fit test and the trimming rely on. Gaps buried below a
 * placed rectangle are not used again.
 */
#include "engine/art/detail/Skyline.h"

#include <algorithm>

namespace engine::art::detail {

Skyline::Skyline(SizeI area) : area_(area) { runs_.push_back({0, 0, area.width}); }

std::optional<RectI> Skyline::Insert(int w, int h) {
  std::optional<Spot> spot = Find(w, h);
  if (!spot) return std::nullopt;
  Place(*spot, w, h);
  used_ = {std::max(used_.width, spot->x + w), std::max(used_.height, spot->y + h)};
  return RectI{spot->x, spot->y, w, h};
}

// Lowest y at which a w-wide rectangle starting at run `index` rests on the skyline.
std::optional<int> Skyline::FitAt(std::size_t index, int w, int h) const {
  int x = runs_[index].x;
  if (x + w > area_.width) return std::nullopt;
  int y = 0;
  for (std::size_t i = index, left = static_cast<std::size_t>(w); left > 0; ++i) {
    if (i >= runs_.size()) return std::nullopt;
    y = std::max(y, runs_[i].y);
    if (y + h > area_.height) return std::nullopt;
    left -= std::min(left, static_cast<std::size_t>(runs_[i].width));
  }
  return y;
}

std::optional<Skyline::Spot> Skyline::Find(int w, int h) const {
  std::optional<Spot> best;
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    std::optional<int> y = FitAt(i, w, h);
    if (!y) continue;
    // The height is the same for every candidate, so comparing y alone also orders the bottom
    // edges.
    if (!best || *y < best->y || (*y == best->y && runs_[i].x < best->x)) best = Spot{i, runs_[i].x, *y};
  }
  return best;
}

void Skyline::Place(const Spot& spot, int w, int h) {
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(spot.index), Run{spot.x, spot.y + h, w});
  // Trim the runs the new one now shadows.
  for (std::size_t i = spot.index + 1; i < runs_.size();) {
    const Run& prev = runs_[i - 1];
    int overlap = prev.x + prev.width - runs_[i].x;
    if (overlap <= 0) break;
    // Placing 30 x 10 on a fresh page 100 wide leaves runs {0, 10, 30} and {30, 0, 70}.
    runs_[i].x += overlap;
    runs_[i].width -= overlap;
    if (runs_[i].width > 0) break;
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Joins neighbours of equal height; the index stays put after a merge so that a third equal run
  // is absorbed too.
  for (std::size_t i = 0; i + 1 < runs_.size();) {
    if (runs_[i].y == runs_[i + 1].y) {
      runs_[i].width += runs_[i + 1].width;
      runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i + 1));
    } else {
      ++i;
    }
  }
}

}  // namespace engine::art::detail
