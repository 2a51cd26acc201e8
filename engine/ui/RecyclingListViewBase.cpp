/*
 * Shows a long list through a small pool of cell objects. ReloadData sizes the content, finds the
 * item indices that overlap the viewport and binds them all; LateUpdate runs Refresh, which acts
 * only when that range differs from the last one applied. Both end in Apply, which moves cells
 * between cells_ (on show, with their index) and spare_ (inactive, awaiting reuse). Refresh does
 * not rebind cells that keep their item, so changed data needs ReloadData.
 */
#include "engine/ui/RecyclingListViewBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* RecyclingListViewBase::content() const { return content_.get(); }

RectTransform* RecyclingListViewBase::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  RectTransform* c = content_.get();
  return c != nullptr ? c->parentRect() : nullptr;
}

void RecyclingListViewBase::SizeContent() {
  RectTransform* c = content_.get();
  const int n = DataCount();
  // n cells have n - 1 gaps: 3 cells of 100 with spacing 10 give 320.
  const float length = n > 0 ? static_cast<float>(n) * cellSize_ + static_cast<float>(n - 1) * spacing_ : 0.0f;
  const auto axis = direction_ == Direction::Vertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal;
  const Rect r = c->rect();
  if ((direction_ == Direction::Vertical ? r.height : r.width) != length) c->SetSizeWithCurrentAnchors(axis, length);
}

// Items overlapping the viewport, from the viewport's corners in content space.
bool RecyclingListViewBase::VisibleRange(int& first, int& last) {
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  const int n = DataCount();
  if (c == nullptr || v == nullptr || n == 0) return false;
  Vector3 corners[4];
  v->GetWorldCorners(corners);
  float lo = 1e30f, hi = -1e30f;
  const bool vertical = direction_ == Direction::Vertical;
  for (const Vector3& w : corners) {
    // Going through world space takes in scrolling and any scale between viewport and content.
    const Vector3 p = c->transform()->InverseTransformPoint(w);
    lo = std::min(lo, vertical ? p.y : p.x);
    hi = std::max(hi, vertical ? p.y : p.x);
  }
  const Rect r = c->rect();
  const float step = cellSize_ + spacing_;
  // Distance from the content's start edge to the visible band's two ends.
  const float near = vertical ? r.yMax() - hi : lo - r.xMin();
  const float far = vertical ? r.yMax() - lo : hi - r.xMin();
  // With cells of 100 and spacing 10 the step is 110. A near of 105 falls in the gap after cell 0,
  // so first becomes 1; a far of 220 only touches the start of cell 2, so last becomes 1.
  first = static_cast<int>(std::floor(near / step));
  last = static_cast<int>(std::floor(far / step));
  // A band starting in the gap after a cell, or ending where a cell starts, misses that cell.
  if (near - static_cast<float>(first) * step >= cellSize_) ++first;
  if (far - static_cast<float>(last) * step <= 0.0f) --last;
  first = std::clamp(first, 0, n - 1);
  last = std::clamp(last, -1, n - 1);
  // Clamping alone would name an end item even when the band lies wholly off the content, so both
  // ends are tested too.
  return last >= first && far > 0.0f && near < static_cast<float>(n) * step;
}

// Skips spares whose object is gone. A reused cell still shows its former item until the caller
// binds it.
GameObject* RecyclingListViewBase::TakeCell() {
  while (!spare_.empty()) {
    GameObject* go = spare_.back().get();
    spare_.pop_back();
    if (go != nullptr) {
      go->SetActive(true);
      return go;
    }
  }
  if (!cellTemplate_) {
    Log::Error("RecyclingListView: no cell template");
    return nullptr;
  }
  return Instantiate(cellTemplate_, content_->transform(), false);
}

void RecyclingListViewBase::PlaceCell(GameObject& cell, int index) {
  auto* rt = cell.GetComponent<RectTransform>();
  const Rect own = rt != nullptr ? rt->rect() : Rect{-cellSize_ * 0.5f, -cellSize_ * 0.5f, cellSize_, cellSize_};
  const Rect r = content_->rect();
  const float offset = static_cast<float>(index) * (cellSize_ + spacing_);
  Transform* t = cell.transform();
  Vector3 p = t->localPosition();
  if (direction_ == Direction::Vertical) {
    // localPosition places the pivot, so the cell's own top edge is taken off: content top 0,
    // offset 220 and a centred cell of height 100 give -270.
    p.y = r.yMax() - offset - own.yMax();
  } else {
    p.x = r.xMin() + offset - own.xMin();
  }
  t->set_localPosition(p);
}

void RecyclingListViewBase::Apply(int first, int last, bool rebindAll) {
  // Cells keeping their item stay bound; the others become spare.
  keep_.clear();
  for (Live& live : cells_) {
    GameObject* go = live.cell.get();
    if (go == nullptr) continue;
    if (live.index >= first && live.index <= last) {
      keep_.push_back(live);
    } else {
      go->SetActive(false);
      spare_.push_back(live.cell);
    }
  }
  // Swapping keeps both buffers' capacity for the next pass.
  cells_.swap(keep_);
  for (int i = first; i <= last; ++i) {
    auto it = std::find_if(cells_.begin(), cells_.end(), [i](const Live& l) { return l.index == i; });
    GameObject* go = it != cells_.end() ? it->cell.get() : nullptr;
    const bool fresh = go == nullptr;
    if (fresh) {
      go = TakeCell();
      // first_ and last_ stay as they were, so a later Refresh that finds a different range tries
      // again.
      if (go == nullptr) return;
      cells_.push_back({go, i});
    }
    PlaceCell(*go, i);
    if (fresh || rebindAll) BindCell(*go, i);
  }
  first_ = first;
  last_ = last;
}

void RecyclingListViewBase::ReloadData() {
  if (!content_) {
    Log::Error("RecyclingListView: no content transform");
    return;
  }
  // Must come before VisibleRange, which measures from the content's start edge.
  SizeContent();
  int first = 0, last = -1;
  if (!VisibleRange(first, last)) first = 0, last = -1;
  Apply(first, last, true);
}

void RecyclingListViewBase::Refresh() {
  if (!content_) return;
  int first = 0, last = -1;
  if (!VisibleRange(first, last)) first = 0, last = -1;
  if (first == first_ && last == last_) return;
  Apply(first, last, false);
}

void RecyclingListViewBase::LateUpdate() { Refresh(); }

GameObject* RecyclingListViewBase::CellForIndex(int index) const {
  for (const Live& l : cells_) {
    if (l.index == index) return l.cell.get();
  }
  return nullptr;
}

}  // namespace engine
