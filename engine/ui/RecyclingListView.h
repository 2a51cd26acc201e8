#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RecyclingListCell.h"
#include "engine/ui/RecyclingListViewBase.h"

namespace engine {

// A recycling list over items of type TData: the controller holds the items
// (cellData) and binds each visible cell by calling UpdateContent on the cell's
// RecyclingListCell<TData> (on the cell's root or below). Set the items, then
// call ReloadData. Game lists derive from it to add their own behaviour.
template <typename TData>
class RecyclingListView : public RecyclingListViewBase {
 public:
  std::vector<TData>& cellData() { return cellData_; }
  const std::vector<TData>& cellData() const { return cellData_; }
  void set_cellData(std::vector<TData> data) { cellData_ = std::move(data); }

 protected:
  int DataCount() const override { return static_cast<int>(cellData_.size()); }
  void BindCell(GameObject& cell, int index) override {
    auto* view = cell.GetComponentInChildren<RecyclingListCell<TData>>(true);
    if (view == nullptr || index < 0 || index >= DataCount()) return;
    view->set_dataIndex(index);
    view->UpdateContent(cellData_[static_cast<std::size_t>(index)]);
  }

 private:
  std::vector<TData> cellData_;
};

}  // namespace engine
