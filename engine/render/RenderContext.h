#pragma once
#include <SDL_rect.h>

#include <span>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/BlendMode.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshVertex.h"
#include "engine/render/OverlapBatcher.h"
#include "engine/render/ViewTransform.h"

namespace engine {

class Camera;
class Sprite;
class Texture;

// What a drawable gets while the frame is recorded: the current view (world to
// target pixels), an opacity multiplier, a clip rectangle, and calls that turn
// local geometry into batched screen triangles. Pieces entirely outside the
// view are dropped here, so callers need not cull.
class RenderContext {
 public:
  struct ClipState {
    bool clipped = false;
    SDL_Rect rect{};
  };

  explicit RenderContext(DrawList& list) : main_(list), list_(&list) {}

  void BeginFrame(int screenWidth, int screenHeight);
  // viewport: the view's area in target pixels (top-left origin); camera may be null.
  void SetView(const ViewTransform& view, const SDL_Rect& viewport, Camera* camera);
  const ViewTransform& view() const { return view_; }
  const SDL_Rect& viewport() const { return viewport_; }
  Camera* camera() const { return camera_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  DrawList& list() { return *list_; }

  // Between these, geometry is gathered aside; the end hands it to the frame
  // reordered for batching (see OverlapBatcher). Used for a canvas's elements,
  // which overlap little and alternate between pictures and text.
  void BeginBatchedGroup();
  void EndBatchedGroup();

  float alpha() const { return alpha_; }
  void set_alpha(float alpha) { alpha_ = alpha; }

  // Narrows drawing to rect (target pixels), intersected with the current clip.
  // Returns the state to hand back to PopClip.
  ClipState PushClip(const SDL_Rect& rect);
  void PopClip(const ClipState& previous);
  // The clip in force, or the viewport when there is none.
  SDL_Rect clipBounds() const;

  // A local rectangle through matrix m. texture null: vertex colours only.
  void DrawRect(Texture* texture, BlendMode blend, const Transform::Affine& m, const Rect& local, const UvRect& uv,
                Color color);
  // The sprite's rectangle around its pivot, flipped as asked.
  void DrawSprite(const Sprite& sprite, const Transform::Affine& m, Color color, BlendMode blend,
                  bool flipX = false, bool flipY = false);
  // Triangles of local vertices through matrix m (indices into vertices).
  void DrawMesh(Texture* texture, BlendMode blend, const Transform::Affine& m, std::span<const MeshVertex> vertices,
                std::span<const int> indices);

  SDL_Color ToSdl(Color c) const;
  SDL_FPoint Project(const Transform::Affine& m, float x, float y) const;

 private:
  bool Outside(const SDL_FPoint* points, int count) const;

  DrawList& main_;
  DrawList* list_;
  DrawList scratch_;
  OverlapBatcher batcher_;
  ViewTransform view_;
  SDL_Rect viewport_{};
  Camera* camera_ = nullptr;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  float alpha_ = 1.0f;
};

}  // namespace engine
