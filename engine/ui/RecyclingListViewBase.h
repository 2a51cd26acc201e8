#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

class RectTransform;

// The engine half of a recycling list: cells of cellSize along one axis,
// spacing apart, placed in `content` from its start edge (top for a vertical
// list, left for a horizontal one). Only cells overlapping the viewport exist
// as active objects; cells that scroll out are deactivated and reused for the
// items that scroll in, and every time a cell takes an item it is bound to it
// (BindCell). Scrolling is whatever moves content's local position: a
// ScrollRect, or game code. The content is sized to hold every item, so a
// ScrollRect clamps at the ends.
class RecyclingListViewBase : public Behaviour {
 public:
  enum class Direction { Vertical = 0, Horizontal = 1 };

  // The cell template, instantiated under content as needed.
  void set_cellTemplate(Template cellTemplate) { cellTemplate_ = std::move(cellTemplate); }
  float cellSize() const { return cellSize_; }
  void set_cellSize(float size) { cellSize_ = size > 1.0f ? size : 1.0f; }
  float spacing() const { return spacing_; }
  void set_spacing(float s) { spacing_ = s > 0.0f ? s : 0.0f; }
  Direction direction() const { return direction_; }
  void set_direction(Direction d) { direction_ = d; }
  RectTransform* content() const;
  void set_content(RectTransform* content) { content_ = content; }
  // The visible area; content's parent when none is set.
  RectTransform* viewport() const;
  void set_viewport(RectTransform* viewport) { viewport_ = viewport; }

  // Resizes the content for the current item count and rebinds every visible cell.
  void ReloadData();
  // Binds newly visible cells after content moved (also done every LateUpdate).
  void Refresh();

  // The live cell showing item `index`, or null if it is not visible.
  GameObject* CellForIndex(int index) const;
  int visibleCount() const { return static_cast<int>(cells_.size()); }
  int firstVisibleIndex() const { return first_; }
  // Cells made so far (visible plus spare).
  int createdCellCount() const { return static_cast<int>(cells_.size() + spare_.size()); }

  void LateUpdate() override;

 protected:
  virtual int DataCount() const = 0;
  virtual void BindCell(GameObject& cell, int index) = 0;

 private:
  struct Live {
    Ref<GameObject> cell;
    int index;
  };
  void SizeContent();
  bool VisibleRange(int& first, int& last);
  GameObject* TakeCell();
  void PlaceCell(GameObject& cell, int index);
  void Apply(int first, int last, bool rebindAll);

  Template cellTemplate_;
  float cellSize_ = 100.0f;
  float spacing_ = 0.0f;
  Direction direction_ = Direction::Vertical;
  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  std::vector<Live> cells_;
  std::vector<Ref<GameObject>> spare_;
  std::vector<Live> keep_;
  int first_ = -1;
  int last_ = -1;
};

}  // namespace engine
