#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// The component on a list cell that shows one item. The list view calls
// UpdateContent each time the cell is given an item (cells are reused, so a
// cell sees many items over its life).
template <typename TData>
class RecyclingListCell : public Behaviour {
 public:
  virtual void UpdateContent(const TData& item) = 0;
  // The index of the item shown now (-1 before the first).
  int dataIndex() const { return dataIndex_; }
  void set_dataIndex(int index) { dataIndex_ = index; }

 private:
  int dataIndex_ = -1;
};

}  // namespace engine
