/*
 * Moves a content rectangle behind a viewport by drag, glide and spring. Pointer handlers set the
 * position directly while dragging; LateUpdate does the rest, then measures drag velocity and
 * reports movement. Both work in the space of the content's parent, where UpdateBounds stores
 * view_ and bounds_. CalculateOffset reads those two, so UpdateBounds has to run first, with the
 * content still at its current position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Turns an overshoot into a resisted one that nears viewSize but never reaches it: 100 past the
// edge of a 200 view gives about 43. The sign is kept.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  const float k = 1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f);
  return k * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

// Critically damped spring towards target, as the classic smooth-damp formula.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or passed the target from either side; it then lands exactly there
  // with no speed left.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    speed = dt > 0.0f ? (out - target) / dt : 0.0f;
  }
  return out;
}

float Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::content() const { return content_.get(); }
void ScrollRect::set_content(RectTransform* content) { content_ = content; }

RectTransform* ScrollRect::viewport() {
  if (RectTransform* v = viewport_.get()) return v;
  return GetComponent<RectTransform>();
}
void ScrollRect::set_viewport(RectTransform* viewport) { viewport_ = viewport; }

Vector2 ScrollRect::ContentPosition() const {
  const Vector3 p = content_->transform()->localPosition();
  return {p.x, p.y};
}

// Disabled axes and z keep their current values, whatever the caller computed.
void ScrollRect::SetContentPosition(Vector2 p) {
  Transform* t = content_->transform();
  const Vector3 now = t->localPosition();
  if (!horizontal_) p.x = now.x;
  if (!vertical_) p.y = now.y;
  if (p.x != now.x || p.y != now.y) t->set_localPosition({p.x, p.y, now.z});
}

// Viewport and content bounds in the content's parent space, where content moves.
void ScrollRect::UpdateBounds() {
  RectTransform* content = content_.get();
  RectTransform* view = viewport();
  Transform* space = content->transform()->parent();
  auto boundsOf = [&](RectTransform* rt) {
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Starts inverted so that the first corner sets both ends.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vector3 c : corners) {
      if (space != nullptr) c = space->InverseTransformPoint(c);
      b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
      b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    return b;
  };
  view_ = view != nullptr ? boundsOf(view) : Bounds{};
  bounds_ = boundsOf(content);
  // Content smaller than the view is treated as view-sized, grown away from its pivot.
  const Vector2 pivot = content->pivot();
  for (int a = 0; a < 2; ++a) {
    // A 100-high content in a 300-high view has an excess of 200. With pivot y of 1 it all goes
    // below, so the content's top edge is what gets aligned to the view.
    const float excess = Axis(view_.size(), a) - Axis(bounds_.size(), a);
    if (excess > 0.0f) {
      Axis(bounds_.min, a) -= excess * Axis(pivot, a);
      Axis(bounds_.max, a) += excess * (1.0f - Axis(pivot, a));
    }
  }
}

// Returns the correction that brings the content back over the view after a move by delta. With a
// view of 0..200 and content of 0..500, a delta of 30 gives -30. UpdateBounds makes bounds_ at
// least view-sized, so fixing one edge does not uncover the other.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) {
  Vector2 offset{};
  if (movementType_ == MovementType::Unrestricted) return offset;
  const bool axes[2] = {horizontal_, vertical_};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    const float lo = Axis(bounds_.min, a) + Axis(delta, a);
    const float hi = Axis(bounds_.max, a) + Axis(delta, a);
    if (lo > Axis(view_.min, a) + 0.001f) {
      Axis(offset, a) = Axis(view_.min, a) - lo;
    } else if (hi < Axis(view_.max, a) - 0.001f) {
      Axis(offset, a) = Axis(view_.max, a) - hi;
    }
  }
  return offset;
}

bool ScrollRect::LocalPointer(Vector2 screen, Vector2& out) {
  Canvas* canvas = GetComponentInParent<Canvas>();
  if (canvas == nullptr || !content_) return false;
  const Vector2 world = canvas->ScreenToWorldPoint(screen);
  // The parent's space does not move with the content, so pointer differences there are content
  // movement.
  Transform* space = content_->transform()->parent();
  const Vector3 local = space != nullptr ? space->InverseTransformPoint({world.x, world.y, 0.0f}) : Vector3{world};
  out = {local.x, local.y};
  return true;
}

void ScrollRect::OnPointerDown(const PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  // From the press, not from where the drag threshold was crossed: content stays under the finger.
  if (!isActiveAndEnabled() || !content_ || !LocalPointer(e.pressPosition(), pointerStart_)) return;
  dragging_ = true;
  velocity_ = {};
  contentStart_ = ContentPosition();
  UpdateBounds();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  Vector2 pointer;
  if (!dragging_ || !isActiveAndEnabled() || !content_ || !LocalPointer(e.position(), pointer)) return;
  UpdateBounds();
  // Measured from the start of the drag rather than added up per event, so clamped movement is not
  // lost when the pointer comes back.
  Vector2 position = contentStart_ + (pointer - pointerStart_);
  if (!horizontal_) position.x = ContentPosition().x;
  if (!vertical_) position.y = ContentPosition().y;
  const Vector2 offset = CalculateOffset(position - ContentPosition());
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    for (int a = 0; a < 2; ++a) {
      // Adding offset put the content at the edge; this gives back the resisted part of the
      // overshoot, in the direction of the drag.
      if (Axis(offset, a) != 0.0f) Axis(position, a) -= RubberDelta(Axis(offset, a), Axis(view_.size(), a));
    }
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

// A drag cut off by disabling does not resume; OnDrag is ignored until a new OnBeginDrag.
void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  if (!content_) return;
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  const Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0.0f && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = ContentPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType_ == MovementType::Elastic && Axis(offset, a) != 0.0f) {
        float speed = Axis(velocity_, a);
        // The spring starts from the glide's velocity, so a flick runs past the edge before it
        // returns.
        Axis(position, a) = SmoothDamp(Axis(position, a), Axis(position, a) + Axis(offset, a), speed, elasticity_, dt);
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        Axis(velocity_, a) = speed;
      } else if (inertia_) {
        // The power of dt makes slowing independent of frame rate: at 0.135, a speed of 1000 drops
        // to 135 after one second.
        Axis(velocity_, a) *= std::pow(decelerationRate_, dt);
        if (std::fabs(Axis(velocity_, a)) < 1.0f) Axis(velocity_, a) = 0.0f;
        Axis(position, a) += Axis(velocity_, a) * dt;
      } else {
        Axis(velocity_, a) = 0.0f;
      }
    }
    if (movementType_ == MovementType::Clamped) {
      // Cuts the glide at the edge and stops only the axis that hit it.
      const Vector2 fix = CalculateOffset(position - ContentPosition());
      position += fix;
      if (fix.x != 0.0f) velocity_.x = 0.0f;
      if (fix.y != 0.0f) velocity_.y = 0.0f;
    }
    SetContentPosition(position);
  }
  if (dragging_ && inertia_ && dt > 0.0f && hasPrevious_) {
    // Needs previousPosition_ from the last frame, so it runs before ReportIfMoved overwrites it.
    // The blend evens out jerky input: a frame of 0.02 s takes in 20% of the new speed.
    const Vector2 now = (ContentPosition() - previousPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, now, std::min(1.0f, dt * 10.0f));
  }
  ReportIfMoved();
}

void ScrollRect::ReportIfMoved() {
  const Vector2 p = ContentPosition();
  const bool moved = !hasPrevious_ || p != previousPosition_;
  previousPosition_ = p;
  // The first call only records a starting position and raises no event.
  const bool first = !hasPrevious_;
  hasPrevious_ = true;
  if (moved && !first) onValueChanged_.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() {
  if (!content_) return {};
  UpdateBounds();
  Vector2 out{};
  for (int a = 0; a < 2; ++a) {
    const float room = Axis(bounds_.size(), a) - Axis(view_.size(), a);
    // View 0..200 with content -150..350 has room 300 and gives 0.5. Without room to scroll the
    // result is 0.
    Axis(out, a) = room > 0.001f ? (Axis(view_.min, a) - Axis(bounds_.min, a)) / room : 0.0f;
  }
  return out;
}

void ScrollRect::set_normalizedPosition(Vector2 p) {
  if (!content_) return;
  UpdateBounds();
  Vector2 position = ContentPosition();
  for (int a = 0; a < 2; ++a) {
    const float room = Axis(bounds_.size(), a) - Axis(view_.size(), a);
    if (room <= 0.0f) continue;
    // For 0.25 with room 300 and a view starting at 0, the content's lower end belongs at -75.
    // Listeners hear of the move at the next LateUpdate.
    const float wantMin = Axis(view_.min, a) - std::clamp(Axis(p, a), 0.0f, 1.0f) * room;
    Axis(position, a) += wantMin - Axis(bounds_.min, a);
  }
  velocity_ = {};
  SetContentPosition(position);
}

}  // namespace engine
