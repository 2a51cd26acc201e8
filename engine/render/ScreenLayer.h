#pragma once
#include <span>
#include <vector>

namespace engine {

class Camera;
class RenderContext;
class Transform;

// Something drawn as a whole above the world: a user-interface canvas. A layer
// with a camera is drawn right after that camera's world renderers (when the
// camera's culling mask has the layer's object layer); a layer without one is
// drawn over everything once all cameras are done. Among layers of the same
// camera, lower sorting orders go first, then hierarchy order.
class ScreenLayer {
 public:
  virtual ~ScreenLayer();

  virtual Camera* layerCamera() = 0;
  virtual int layerSortingOrder() const = 0;
  virtual Transform* layerTransform() = 0;
  // Sets its own view on the context and records its geometry.
  virtual void DrawLayer(RenderContext& context) = 0;

  static std::span<ScreenLayer* const> listed() { return s_listed; }

 protected:
  void ListLayer();
  void UnlistLayer();

 private:
  int slot_ = -1;
  static std::vector<ScreenLayer*> s_listed;
};

}  // namespace engine
