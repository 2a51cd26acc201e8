#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/BlendMode.h"

namespace engine {

class RenderContext;
class ScreenLayer;

// Base of everything a world camera draws (sprites, text meshes, lines,
// particles). While enabled on an active object it is listed for drawing; each
// camera whose culling mask has the object's layer draws the listed renderers
// ordered by sortingOrder (higher on top), then by depth (smaller z on top),
// then by creation (later on top). A renderer inside a canvas drawn by a
// camera is drawn by that canvas instead, in hierarchy order with its UI.
//
// Subclasses hook activation through OnRendererEnable/OnRendererDisable; the
// OnEnable/OnDisable pair is taken by the listing.
class Renderer : public Behaviour {
 public:
  ~Renderer() override;

  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int order) { sortingOrder_ = order; }
  BlendMode blendMode() const { return blendMode_; }
  void set_blendMode(BlendMode blend) { blendMode_ = blend; }
  std::uint64_t creationOrder() const { return creationOrder_; }

  // The z that orders this renderer among others; the transform's world z by default.
  virtual float sortingDepth();
  // Records this renderer's geometry (called only while it is listed).
  virtual void Render(RenderContext& context) = 0;

  // True when a screen layer with a camera (a canvas drawn by a camera) draws
  // this renderer inside its own tree, so world passes leave it out.
  bool drawnByLayer();

  void OnEnable() final;
  void OnDisable() final;
  void OnTransformParentChanged() override;
  virtual void OnRendererEnable() {}
  virtual void OnRendererDisable() {}

  // The renderers listed now, in no particular order.
  static std::span<Renderer* const> listed() { return s_listed; }

 protected:
  Renderer();

 private:
  void Unlist();

  int sortingOrder_ = 0;
  BlendMode blendMode_ = BlendMode::Alpha;
  std::uint64_t creationOrder_;
  int slot_ = -1;
  ScreenLayer* enclosing_ = nullptr;
  unsigned enclosingSerial_ = 0;
  bool enclosingKnown_ = false;
  static std::vector<Renderer*> s_listed;
};

}  // namespace engine
