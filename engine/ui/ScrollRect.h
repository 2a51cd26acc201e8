#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A scroll view: dragging moves `content` (a child of the viewport, usually
// larger than it) along the enabled axes. Clamped movement keeps the content
// covering the viewport; Elastic lets it overshoot with resistance and springs
// back; content smaller than the viewport stays put, aligned by its pivot. On
// release the content glides on with inertia, slowing by decelerationRate per
// second; a press stops it. Content moves by its Transform's local position.
// Put a RectMask2D on the viewport to clip the content.
class ScrollRect : public Behaviour,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  RectTransform* content() const;
  void set_content(RectTransform* content);
  // The visible area; this object's rectangle when none is set.
  RectTransform* viewport();
  void set_viewport(RectTransform* viewport);
  bool horizontal() const { return horizontal_; }
  void set_horizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void set_vertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movementType_; }
  void set_movementType(MovementType t) { movementType_ = t; }
  float elasticity() const { return elasticity_; }
  void set_elasticity(float e) { elasticity_ = e; }
  bool inertia() const { return inertia_; }
  void set_inertia(bool v) { inertia_ = v; }
  float decelerationRate() const { return decelerationRate_; }
  void set_decelerationRate(float r) { decelerationRate_ = r; }
  Vector2 velocity() const { return velocity_; }
  void set_velocity(Vector2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  void StopMovement() { velocity_ = {}; }

  // 0..1 along each axis: 0 shows the content's left / bottom end, 1 its right / top end.
  Vector2 normalizedPosition();
  void set_normalizedPosition(Vector2 p);
  // Called with normalizedPosition whenever the content moved.
  UiEvent<Vector2>& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vector2 min;
    Vector2 max;
    Vector2 size() const { return max - min; }
  };
  bool LocalPointer(Vector2 screen, Vector2& out);
  Vector2 ContentPosition() const;
  void SetContentPosition(Vector2 p);
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta);
  void ReportIfMoved();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Clamped;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 previousPosition_;
  bool hasPrevious_ = false;
  Bounds view_;
  Bounds bounds_;
  UiEvent<Vector2> onValueChanged_;
};

}  // namespace engine
