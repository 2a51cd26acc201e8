#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Transform;

// The layout rectangle of a user-interface object, kept beside its Transform.
//
// The Transform stays the source of truth for placement: rendering and hit
// tests read the Transform, and game code may move UI objects with
// localPosition as with any object. A RectTransform adds a size and a reference
// point in the parent's rectangle (from anchors and pivot); anchoredPosition is
// simply localPosition measured from that point, and writing it writes the
// Transform's localPosition. Whenever the parent's rectangle changes (its size,
// anchors or pivot, or the screen behind a canvas), children are moved so their
// anchoredPosition stays, and stretched ones are resized, as anchors promise.
//
// Re-parenting follows SetParent: keeping the world position re-derives the
// anchored position in the new parent; keeping local values (worldPositionStays
// false, as Instantiate does) keeps the anchored position and size delta, so a
// template anchored to a corner lands in the corner of its new parent.
//
// An object without a parent rectangle lays out against an empty rectangle at
// its parent's origin: its size is sizeDelta. Rotation and scale come from the
// Transform; the rectangle itself is axis-aligned in local space.
class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform();
  ~RectTransform() override;

  Vector2 anchorMin() const { return anchorMin_; }
  void set_anchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void set_anchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void set_pivot(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(Vector2 v);
  Vector2 anchoredPosition();
  void set_anchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D();
  void set_anchoredPosition3D(Vector3 v);
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin();
  void set_offsetMin(Vector2 v);
  Vector2 offsetMax();
  void set_offsetMax(Vector2 v);

  // The rectangle in local space, relative to the pivot. Kept between calls
  // until a size, anchor or pivot of any RectTransform changes, one is made or
  // goes, or an object changes parent: ray casts ask every frame.
  Rect rect();
  Vector2 size() { return rect().size(); }
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge and places the rectangle inset from it.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Anchors spanning the parent, no offsets: fills the parent exactly.
  void Stretch();

  // Corners in order bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vector3 corners[4]);
  void GetWorldCorners(Vector3 corners[4]);
  bool ContainsLocalPoint(Vector2 local);

  // The parent's RectTransform, if it has one.
  RectTransform* parentRect() const;

  void OnTransformParentChanged() override;

 private:
  void Sync();
  Rect ParentRect() const;
  bool CachedRectValid() const;
  Vector2 ReferenceIn(const Rect& parent) const;
  Rect RectIn(const Rect& parent) const;
  void MoveLocal(Vector2 delta);
  // Keeps anchoredPosition across a change of anchors or pivot made by change().
  template <typename F>
  void KeepAnchored(F&& change);
  void ParentRectChanged(const Rect& before, const Rect& after);
  void ChildrenFollow(const Rect& before, const Rect& after);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  // The reference point localPosition was last measured from, and against which parent.
  Vector2 reference_{};
  Ref<Transform> knownParent_;
  bool synced_ = false;
  // rect() as of layout change cachedEpoch_, and the parent rectangle it was measured in.
  Rect cachedRect_{};
  std::uint64_t cachedEpoch_ = 0;
  RectTransform* cachedParent_ = nullptr;
};

}  // namespace engine
