#pragma once
#include <optional>
#include <vector>

#include "engine/art/RectI.h"
#include "engine/art/SizeI.h"

namespace engine::art::detail {

// Skyline packing of one page: the used area's top outline is kept as runs of
// equal height, and each rectangle goes where its bottom edge ends up highest on
// the page (lowest y + h), leftmost on ties.
class Skyline {
 public:
  explicit Skyline(SizeI area);

  // Reserves room for a w x h rectangle; its top-left, or nothing when full.
  std::optional<RectI> Insert(int w, int h);
  // Extent of everything placed so far.
  SizeI used() const { return used_; }

 private:
  struct Run {
    int x, y, width;
  };
  struct Spot {
    std::size_t index;
    int x, y;
  };

  std::optional<Spot> Find(int w, int h) const;
  std::optional<int> FitAt(std::size_t index, int w, int h) const;
  void Place(const Spot& spot, int w, int h);

  SizeI area_;
  SizeI used_;
  std::vector<Run> runs_;
};

}  // namespace engine::art::detail
