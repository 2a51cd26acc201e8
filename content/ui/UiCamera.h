#pragma once

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace Vellmora::content {

// The camera that draws the game's screen canvases (start-up screen, lobby,
// popups, banners) above the stage's world camera. Drawn by a camera, a canvas
// can show scene objects in its own order (the merge screen's pieces); the
// camera keeps one world unit per canvas unit, so positions read the same as
// on a canvas drawn over everything.
class UiCamera {
 public:
  static constexpr float DEPTH = 10.0f;
  static constexpr float Z = -1000.0f;

  // Made on first use in the active scene; made again once that scene is gone.
  static engine::Camera* Get();
  // Draws the canvas with the camera; the canvas goes on the "UI" layer, which the camera sees.
  static void Bind(engine::Canvas& canvas);
};

}  // namespace Vellmora::content
