#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class ScreenLayer;
class Transform;

// The order in which cameras and screen layers are drawn, shared by the
// renderer and by UI ray casting (which walks it backwards to find the topmost
// element). Keeps its scratch buffers, so steady use does not allocate.
class LayerOrder {
 public:
  // Enabled cameras by ascending depth; equal depths keep their listing order.
  void Cameras(std::vector<Camera*>& out) const;
  // Listed layers drawn with `camera` (null: the ones drawn over everything),
  // by sorting order, then hierarchy order. Replaces out's contents.
  void Layers(Camera* camera, std::vector<ScreenLayer*>& out);

 private:
  struct Entry {
    int order;
    int depth;
    std::array<std::uint32_t, 24> path;
    ScreenLayer* layer;
  };
  static void HierarchyPath(Transform* t, Entry& entry);
  static bool Before(const Entry& a, const Entry& b);

  std::vector<Entry> entries_;
};

}  // namespace engine
