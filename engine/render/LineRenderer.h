#pragma once
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/MeshVertex.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A thick polyline through its points (aim guides, trails): width and colour
// run from the start values to the end values along its length, and corners
// are mitred. Points are world positions, or local ones with useWorldSpace off.
// With a sprite, the picture is stretched along the line; without one the line
// is a plain colour.
class LineRenderer : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(points_.size()); }
  void set_positionCount(int count);
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::span<const Vector3> positions);

  float startWidth() const { return startWidth_; }
  void set_startWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void set_endWidth(float w) { endWidth_ = w; }
  float widthMultiplier() const { return widthMultiplier_; }
  void set_widthMultiplier(float m) { widthMultiplier_ = m; }
  Color startColor() const { return startColor_; }
  void set_startColor(Color c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void set_endColor(Color c) { endColor_ = c; }
  bool useWorldSpace() const { return useWorldSpace_; }
  void set_useWorldSpace(bool world) { useWorldSpace_ = world; }
  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }
  const Sprite& sprite() const { return sprite_; }
  void set_sprite(Sprite sprite) { sprite_ = std::move(sprite); }

  // The mean z of the points (world space), else the transform's.
  float sortingDepth() override;
  void Render(RenderContext& context) override;

 private:
  void BuildStrip();

  std::vector<Vector3> points_;
  float startWidth_ = 4.0f;
  float endWidth_ = 4.0f;
  float widthMultiplier_ = 1.0f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool useWorldSpace_ = true;
  bool loop_ = false;
  Sprite sprite_;
  std::vector<MeshVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
