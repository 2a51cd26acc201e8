/*
 * Lays out a rectangle from its parent's rectangle, its anchors, pivot and sizeDelta. The position
 * lives in the Transform; reference_ holds the anchor point in the parent's space, and the
 * anchored position is the difference between the two. Sync has to bring reference_ up to date
 * before it is used. Setters that change the shape take the rectangle before and after, raise the
 * layout count and pass both down through ChildrenFollow and ParentRectChanged. rect() is cached
 * against that shared count.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Counts changes that can move any rectangle; a cached rect() from an older count is stale.
std::uint64_t g_layoutEpoch = 1;
// One change makes every cached rectangle stale. Plain moves need no call, since a rectangle is
// measured from its own pivot.
void LayoutChanged() { ++g_layoutEpoch; }
}  // namespace

RectTransform::RectTransform() { LayoutChanged(); }

RectTransform::~RectTransform() { LayoutChanged(); }

RectTransform* RectTransform::parentRect() const {
  GameObject* parent = gameObject()->parentObject();
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
  RectTransform* p = parentRect();
  return p != nullptr ? p->rect() : Rect{};
}

Vector2 RectTransform::ReferenceIn(const Rect& parent) const {
  const Vector2 min{parent.x, parent.y};
  const Vector2 size = parent.size();
  // With a parent from -100 to 100, anchors 0.25 and 0.75 give -50 and 50; a pivot of 0.5 puts the
  // reference at 0, a pivot of 0 at -50.
  const Vector2 lo = min + Mul(anchorMin_, size);
  const Vector2 hi = min + Mul(anchorMax_, size);
  return lo + Mul(hi - lo, pivot_);
}

Rect RectTransform::RectIn(const Rect& parent) const {
  // Only the parent's size matters: 200 wide, anchors 0 to 1 and sizeDelta -20 give 180, starting
  // at -90 for a centred pivot.
  const Vector2 size = Mul(anchorMax_ - anchorMin_, parent.size()) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Takes up the current parent: the first time, or after the parent changed in a
// way this component was not told about (a RectTransform added to it later).
// The Transform's position is kept.
void RectTransform::Sync() {
  Transform* parent = transform()->parent();
  if (synced_ && knownParent_.get() == parent) return;
  reference_ = ReferenceIn(ParentRect());
  knownParent_ = parent;
  synced_ = true;
}

void RectTransform::MoveLocal(Vector2 delta) {
  if (delta.x == 0.0f && delta.y == 0.0f) return;
  Vector3 p = transform()->localPosition();
  transform()->set_localPosition({p.x + delta.x, p.y + delta.y, p.z});
}

// While the count is unchanged no RectTransform has been freed, so the cached
// parents can be read; one destroyed on its own (its object kept) is dead at
// once but freed only at the frame's end, hence the check up the chain.
bool RectTransform::CachedRectValid() const {
  if (cachedEpoch_ != g_layoutEpoch) return false;
  for (const RectTransform* p = cachedParent_; p != nullptr; p = p->cachedParent_) {
    if (!p->alive()) return false;
  }
  return true;
}

Rect RectTransform::rect() {
  if (CachedRectValid()) return cachedRect_;
  RectTransform* parent = parentRect();
  // The recursion also refreshes the ancestors' caches, so the chain that CachedRectValid walks is
  // complete.
  const Rect r = RectIn(parent != nullptr ? parent->rect() : Rect{});
  cachedRect_ = r;
  cachedParent_ = parent;
  cachedEpoch_ = g_layoutEpoch;
  return r;
}

Vector2 RectTransform::anchoredPosition() {
  Sync();
  const Vector3 p = transform()->localPosition();
  return Vector2{p.x, p.y} - reference_;
}

void RectTransform::set_anchoredPosition(Vector2 v) {
  Sync();
  const Vector3 p = transform()->localPosition();
  transform()->set_localPosition({reference_.x + v.x, reference_.y + v.y, p.z});
}

Vector3 RectTransform::anchoredPosition3D() {
  const Vector2 a = anchoredPosition();
  return {a.x, a.y, transform()->localPosition().z};
}

void RectTransform::set_anchoredPosition3D(Vector3 v) {
  Sync();
  transform()->set_localPosition({reference_.x + v.x, reference_.y + v.y, v.z});
}

// Runs a change of anchors or pivot while holding the anchored position, so the object moves with
// its reference. In a parent 200 wide, taking both anchors from 0.5 to 0 shifts it 100 to the
// left. The old rectangle must be taken before change() runs, as the children are moved by the
// difference.
template <typename F>
void RectTransform::KeepAnchored(F&& change) {
  Sync();
  const Rect parent = ParentRect();
  const Rect before = RectIn(parent);
  const Vector2 anchored = anchoredPosition();
  change();
  LayoutChanged();
  reference_ = ReferenceIn(parent);
  set_anchoredPosition(anchored);
  ChildrenFollow(before, RectIn(parent));
}

void RectTransform::set_anchorMin(Vector2 v) {
  KeepAnchored([&] { anchorMin_ = v; });
}

void RectTransform::set_anchorMax(Vector2 v) {
  KeepAnchored([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  KeepAnchored([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::set_pivot(Vector2 v) {
  KeepAnchored([&] { pivot_ = v; });
}

// The reference does not depend on sizeDelta, so the position stays and the rectangle grows about
// its pivot.
void RectTransform::set_sizeDelta(Vector2 v) {
  Sync();
  const Rect parent = ParentRect();
  const Rect before = RectIn(parent);
  sizeDelta_ = v;
  LayoutChanged();
  ChildrenFollow(before, RectIn(parent));
}

// Distance of the lower-left corner from the lower anchor: anchored 10, sizeDelta 100 and pivot
// 0.5 give -40, and offsetMax gives 60.
Vector2 RectTransform::offsetMin() { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() { return anchoredPosition() + Mul(sizeDelta_, Vector2{1.0f, 1.0f} - pivot_); }

void RectTransform::set_offsetMin(Vector2 v) {
  const Vector2 offset = v - offsetMin();
  const Vector2 anchored = anchoredPosition();
  set_sizeDelta(sizeDelta_ - offset);
  // Moving by the share beyond the pivot holds the opposite corner: raising offsetMin from -40 to
  // -20 in that example gives size 80 and position 20, and offsetMax is still 60.
  set_anchoredPosition(anchored + Mul(offset, Vector2{1.0f, 1.0f} - pivot_));
}

void RectTransform::set_offsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  const Vector2 anchored = anchoredPosition();
  set_sizeDelta(sizeDelta_ + offset);
  set_anchoredPosition(anchored + Mul(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Vector2 parentSize = ParentRect().size();
  Vector2 d = sizeDelta_;
  if (axis == Axis::Horizontal) {
    // Takes off what the anchors already span: size 150 in a parent of 200 with anchors 0 to 1
    // gives -50.
    d.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    d.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
  set_sizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  const bool far = edge == Edge::Right || edge == Edge::Top;
  const float anchor = far ? 1.0f : 0.0f;
  Vector2 min = anchorMin_, max = anchorMax_;
  (horizontal ? min.x : min.y) = anchor;
  (horizontal ? max.x : max.y) = anchor;
  // With both anchors on the edge, sizeDelta equals the size, so this comes before the size is
  // set.
  SetAnchors(min, max);
  Vector2 d = sizeDelta_;
  (horizontal ? d.x : d.y) = size;
  set_sizeDelta(d);
  Vector2 a = anchoredPosition();
  const float p = horizontal ? pivot_.x : pivot_.y;
  (horizontal ? a.x : a.y) = far ? -inset - size * (1.0f - p) : inset + size * p;
  set_anchoredPosition(a);
}

void RectTransform::Stretch() {
  SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  set_sizeDelta({0.0f, 0.0f});
  set_anchoredPosition({0.0f, 0.0f});
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) {
  const Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0.0f};
  corners[1] = {r.xMin(), r.yMax(), 0.0f};
  corners[2] = {r.xMax(), r.yMax(), 0.0f};
  corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) {
  GetLocalCorners(corners);
  for (int i = 0; i < 4; ++i) corners[i] = transform()->TransformPoint(corners[i]);
}

bool RectTransform::ContainsLocalPoint(Vector2 p) {
  const Rect r = rect();
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

void RectTransform::ParentRectChanged(const Rect& before, const Rect& after) {
  if (!synced_) {
    // Never laid out yet: it was placed against the parent as it was.
    reference_ = ReferenceIn(before);
    knownParent_ = transform()->parent();
    synced_ = true;
  }
  const Rect mineBefore = RectIn(before);
  const Vector2 next = ReferenceIn(after);
  // Shifting by the change of reference keeps the anchored position without reading it.
  MoveLocal(next - reference_);
  reference_ = next;
  ChildrenFollow(mineBefore, RectIn(after));
}

void RectTransform::ChildrenFollow(const Rect& before, const Rect& after) {
  // Stops the descent at a rectangle that kept its size, such as one whose anchors coincide; its
  // children move with its Transform.
  if (before == after) return;
  GameObject* go = gameObject();
  for (std::size_t i = 0; i < go->childCount(); ++i) {
    if (auto* child = go->childAt(i)->GetComponent<RectTransform>()) child->ParentRectChanged(before, after);
  }
}

void RectTransform::OnTransformParentChanged() {
  LayoutChanged();
  Transform* parent = transform()->parent();
  if (synced_ && knownParent_.get() == parent) return;  // an ancestor moved, not this object
  if (!synced_) {
    Sync();
    return;
  }
  RectTransform* oldParent = knownParent_ ? knownParent_->gameObject()->GetComponent<RectTransform>() : nullptr;
  const Rect oldParentRect = oldParent != nullptr ? oldParent->rect() : Rect{};
  const Rect before = RectIn(oldParentRect);
  const Vector3 local = transform()->localPosition();
  // Worked out by hand against the old reference: anchoredPosition() would call Sync, which would
  // replace reference_ with the new parent's first.
  const Vector2 anchored = Vector2{local.x, local.y} - reference_;
  const Rect parentNow = ParentRect();
  reference_ = ReferenceIn(parentNow);
  // Set before set_anchoredPosition, so that its Sync finds nothing to do.
  knownParent_ = parent;
  // Otherwise the local position stands and the anchored position takes a new value.
  if (!transform()->lastParentChangeKeptWorld()) set_anchoredPosition(anchored);
  ChildrenFollow(before, RectIn(parentNow));
}

}  // namespace engine
