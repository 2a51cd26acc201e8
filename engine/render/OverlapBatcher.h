#pragma once
#include <SDL_rect.h>

#include <vector>

namespace engine {

class DrawList;
struct DrawCommand;

// Moves runs of a recorded list (one per texture, blend and clip) to the
// earliest place they may go without changing what is drawn over what, and
// groups runs of the same state there, so a user interface alternating between
// pictures and text draws in a few calls instead of one per element. A run is
// drawn after every earlier run it overlaps (on screen, within its clip) unless
// it shares that run's state and so keeps its order inside one call. Lists with
// more than kMaxRuns runs are copied as they are, to bound the cost.
class OverlapBatcher {
 public:
  static constexpr int kMaxRuns = 512;

  // Appends source's triangle runs to target in the new order.
  void Append(const DrawList& source, DrawList& target);

 private:
  struct Run {
    int command;
    int depth;
    int firstVertex;
    int lastVertex;
    SDL_FRect box;
  };
  void Measure(const DrawList& source);
  static bool SameState(const DrawCommand& a, const DrawCommand& b);

  std::vector<Run> runs_;
};

}  // namespace engine
