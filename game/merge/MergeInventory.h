#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "game/framework/E_Ability.h"
#include "game/framework/TransformBehaviour.h"
#include "game/merge/AbilitySlot.h"
#include "game/merge/MergeObject.h"
#include "game/merge/MergeTile.h"

namespace Vellmora {

class MergeObjectData;

// The merge board of one ability kind: a 10 x 14 grid of tiles holding the
// kind's items, and the kind's ability slot. The board places the stored
// items, puts new ones on free tiles, sorts by level and runs the automatic
// merge. Main thread only.
class MergeInventory : public TransformBehaviour {
 public:
  using DelegateSelectSlot = std::function<void(int32_t)>;

  static constexpr int32_t MERGE_HORI_TILE_COUNT = 10;
  static constexpr int32_t MERGE_VERT_TILE_COUNT = 14;
  static constexpr int32_t INVENTORY_COUNT = 141;
  static constexpr float TILE_SPACE = 70.0f;
  static constexpr int32_t CREATE_ONCE_COUNT = 20;
  static constexpr float AUTO_MERGE_MOVE_SECONDS = 0.25f;
  static constexpr float TILE_SIZE = 60.0f;
  static constexpr float SLOT_SIZE = 90.0f;
  static constexpr std::size_t TOUCHING_CAPACITY = 32;

  // Set in the template.
  engine::Ref<AbilitySlot> abilitySlot;
  engine::Ref<engine::Transform> transParentMergeTile;
  engine::Ref<engine::Transform> transParentMergeObject;
  engine::Ref<engine::Button> buttonSelect;
  // The tile and item templates; the common resources' are used when these are empty.
  engine::Template templateMergeTile;
  engine::Template templateMergeObject;

  // An automatic merge runs on some board: items and the merge screen's buttons ignore the pointer.
  static bool isAutoMerging() { return _bNowMerging; }

  void Initialize(E_Ability eAbility_, DelegateSelectSlot delegateSelectSlot_,
                  AbilitySlot::DelegateFillSlot delegateFillSlot_,
                  AbilitySlot::DelegateEmptySlot delegateEmptySlot_);
  void CreateTiles();
  void Show() override;
  void Hide() override;
  void OnClickSelect();
  // Ends this board's automatic merge where it stands (its routines stop with
  // the board): the shared flag and the items' marks are cleared.
  void StopAutoMerge();
  void Sort();
  void AutoMerge(std::function<void()> onComplete_ = {});

  void OnLeaveTile(int32_t nRow_, int32_t nColumn_);
  void OnSetTile(int32_t nRow_, int32_t nColumn_, MergeObject* mergeObject_);
  void OnLeaveSlot(MergeObject* mergeObjectLeave_);

  bool IsAvailableMerge(const MergeObject* mergeA_, const MergeObject* mergeB_) const;
  bool IsAvailableMergeInSlot(const MergeObject* mergeObject_, const MergeObject* mergeObjectInSlot_) const;
  MergeObject* GetHighestMergeObject() const;
  static bool IsOverArea(int32_t nRow_, int32_t nColumn_);

  // What the dragged item's box collider overlaps now (a physics query): tiles, other items, the slot.
  void UpdateContacts(MergeObject& dragged_);

  E_Ability eAbility() const { return _eAbility; }
  bool isCreateTiles() const { return _bCreateTiles; }
  MergeTile* GetTile(int32_t nRow_, int32_t nColumn_) const;
  // The item on a tile, null when empty or outside the grid.
  MergeObject* GetObjectAt(int32_t nRow_, int32_t nColumn_) const;
  const std::vector<engine::Ref<MergeObject>>& pool() const { return _listMergeObjectPool; }
  // Items placed nowhere because the board had no room.
  int32_t notLocatedCount() const { return static_cast<int32_t>(_listMergeObjectNotLocated.size()); }

 private:
  MergeObject* GetMergeObjectFromPool();
  void SetLocatedObject();
  void SaveKind() const;
  void QueryTouching(MergeObject& dragged_);
  bool Touches(const engine::Collider2D* collider_) const;
  void ClearAutoMergeMarks();
  engine::Routine AutoMergeRoutine(std::function<void()> onComplete_);
  engine::Routine PairRoutine(MergeObject* a_, MergeObject* b_, float delay_, bool report_);
  engine::Routine EquipRoutine(MergeObject* a_);

  static inline bool _bNowMerging = false;

  E_Ability _eAbility = E_Ability::NONE;
  std::array<std::array<engine::Ref<MergeTile>, MERGE_VERT_TILE_COUNT>, MERGE_HORI_TILE_COUNT>
      _arrMergeTile{};
  std::vector<engine::Ref<MergeObject>> _listMergeObjectPool;
  std::vector<MergeObject*> _listMergeObjectNotLocated;
  std::vector<MergeObject*> _listAutoMergeObject;
  bool _bCreateTiles = false;
  // This board's automatic merge is the one running.
  bool _bMergingHere = false;
  int32_t _nRunningPairs = 0;
  // What the dragged box overlapped at the last query; kept to spare allocations.
  std::vector<engine::Collider2D*> _listTouching;
  int _nBoardLayerMask = 0;
  DelegateSelectSlot delegateSelectSlot;
};

}  // namespace Vellmora
