#pragma once
#include <span>
#include <vector>

namespace engine {

class Camera;
class GameObject;
class RenderContext;
class Transform;

// Something drawn as a whole above the world: a user-interface canvas. A layer
// with a camera is drawn right after that camera's world renderers (when the
// camera's culling mask has the layer's object layer); a layer without one is
// drawn over everything once all cameras are done. Among layers of the same
// camera, lower sorting orders go first, then hierarchy order. A layer with a
// camera also draws the world renderers inside its tree, in its own order:
// the camera's world pass leaves them out.
class ScreenLayer {
 public:
  virtual ~ScreenLayer();

  virtual Camera* layerCamera() = 0;
  virtual int layerSortingOrder() const = 0;
  virtual Transform* layerTransform() = 0;
  // Sets its own view on the context and records its geometry.
  virtual void DrawLayer(RenderContext& context) = 0;

  static std::span<ScreenLayer* const> listed() { return s_listed; }
  // Changes whenever a layer is listed or unlisted, so holders of Enclosing's answer know to ask again.
  static unsigned serial() { return s_serial; }
  // The nearest listed layer on the object or an ancestor, or null.
  static ScreenLayer* Enclosing(GameObject& go);
  bool isListed() const { return slot_ >= 0; }

 protected:
  void ListLayer();
  void UnlistLayer();

 private:
  int slot_ = -1;
  static std::vector<ScreenLayer*> s_listed;
  static unsigned s_serial;
};

}  // namespace engine
