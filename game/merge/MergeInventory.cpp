/*
 * Runs one ability's merge board: it turns saved records into pooled items, puts them on a grid of
 * tiles or in the equipment slot, and merges them by hand or automatically. Initialize prepares
 * the slot, CreateTiles builds the grid and restores placed items, and Show finds room for records
 * without a place. AutoMerge works in rounds of coroutines that share a running-pair count and a
 * mark on each item taken. While an item is dragged, UpdateContacts compares a physics query with
 * the item's current selection and sends it the enter and exit events.
 */
#include "game/merge/MergeInventory.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "game/audio/SoundManager.h"
#include "game/framework/CommonResource.h"
#include "game/framework/Debug.h"
#include "game/framework/Utility.h"
#include "game/save/MergeData.h"
#include "game/save/MergeObjectData.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameConfig.h"

namespace Vellmora {

namespace {

// Null when there is no merge data; the callers then leave the board without items.
MergeAbilityData* KindData(E_Ability eAbility_) {
  MergeData* merge = UserInfoManager::Instance().mergeData();
  return merge != nullptr ? merge->GetrMergeAbilityData(eAbility_) : nullptr;
}

bool ByLevelDescending(const MergeObject* a_, const MergeObject* b_) { return a_->level() > b_->level(); }

}  // namespace

void MergeInventory::Initialize(E_Ability eAbility_, DelegateSelectSlot delegateSelectSlot_,
                                AbilitySlot::DelegateFillSlot delegateFillSlot_,
                                AbilitySlot::DelegateEmptySlot delegateEmptySlot_) {
  _eAbility = eAbility_;
  delegateSelectSlot = std::move(delegateSelectSlot_);
  _bNowMerging = false;
  _bMergingHere = false;
  _listMergeObjectPool.reserve(INVENTORY_COUNT + CREATE_ONCE_COUNT);
  _listMergeObjectNotLocated.reserve(INVENTORY_COUNT);
  _listAutoMergeObject.reserve(INVENTORY_COUNT);
  // A dragged box touches a few tiles, items and the slot at most.
  _listTouching.reserve(TOUCHING_CAPACITY);
  _nBoardLayerMask = engine::LayerMask::MaskOf(gameObject()->layer()) | engine::LayerMask::GetMask({"UI"});
  if (abilitySlot) {
    // Has to precede the placing of the saved item below, because the slot's Initialize ends by
    // emptying it.
    abilitySlot->Initialize(eAbility_, transParentMergeObject.get(), std::move(delegateFillSlot_),
                            std::move(delegateEmptySlot_));
  }
  if (buttonSelect) buttonSelect->onClick().AddListener([this] { OnClickSelect(); });

  MergeAbilityData* kind = KindData(eAbility_);
  if (kind == nullptr) return;
  MergeObjectData* slotRecord = nullptr;
  for (auto& record : kind->mergeObjectDataList) {
    // The file decides the kind: a record tagged otherwise would be removed
    // from the wrong list when merged away, and come back on reload.
    record->eAbility = eAbility_;
    if (!record->IsSlot()) continue;
    if (slotRecord == nullptr) {
      slotRecord = record.get();
    } else {
      // A second equipped record: put it on the board like a new item.
      record->row = MergeObjectData::NOT_LOCATED;
      record->column = MergeObjectData::NOT_LOCATED;
    }
  }
  // Filling the slot here also runs the fill delegate, so the saved equipment is reported during
  // set-up.
  if (slotRecord != nullptr && abilitySlot) {
    MergeObject* item = GetMergeObjectFromPool();
    if (item != nullptr) {
      item->SetData(slotRecord);
      abilitySlot->SetAndLocateMergeObject(item);
    }
  }
}

// Hands out an idle item or, when none is left, creates a batch and hands out its last one; the
// rest stay inactive for later calls. The caller gets it active and marked as in use and has to
// give it a record. Null when no usable template exists.
MergeObject* MergeInventory::GetMergeObjectFromPool() {
  for (engine::Ref<MergeObject>& item : _listMergeObjectPool) {
    if (item && !item->isUse()) {
      item->set_isUse(true);
      item->gameObject()->SetActive(true);
      return item.get();
    }
  }
  // The board's own template wins over the shared one from CommonResource.
  const engine::Template* tmpl = &templateMergeObject;
  if (!*tmpl) {
    CommonResource* common = CommonResource::singletonInstance();
    if (common == nullptr || !common->templateMergeObject) {
      Debug::LogError("MergeInventory: no merge object template");
      return nullptr;
    }
    tmpl = &common->templateMergeObject;
  }
  engine::Transform* parent = transParentMergeObject ? transParentMergeObject.get() : cachedTransform();
  for (int32_t i = 0; i < CREATE_ONCE_COUNT; ++i) {
    engine::GameObject* go = engine::Instantiate(*tmpl, parent, true);
    MergeObject* item = go != nullptr ? go->GetComponent<MergeObject>() : nullptr;
    if (item == nullptr) {
      Debug::LogError("MergeInventory: the merge object template has no MergeObject");
      if (go != nullptr) engine::DestroyImmediate(go);
      return nullptr;
    }
    item->SetBoard(this);
    item->set_eAbility(_eAbility);
    item->set_isUse(false);
    go->SetActive(false);
    _listMergeObjectPool.emplace_back(item);
  }
  MergeObject* last = _listMergeObjectPool.back().get();
  last->set_isUse(true);
  last->gameObject()->SetActive(true);
  return last;
}

void MergeInventory::CreateTiles() {
  if (_bCreateTiles) return;
  const engine::Template* tmpl = &templateMergeTile;
  if (!*tmpl) {
    CommonResource* common = CommonResource::singletonInstance();
    if (common == nullptr || !common->templateMergeTile) {
      Debug::LogError("MergeInventory: no merge tile template");
      return;
    }
    tmpl = &common->templateMergeTile;
  }
  // Set only once a template is found, so a call that failed for lack of one can be repeated.
  _bCreateTiles = true;
  engine::Transform* parent = transParentMergeTile ? transParentMergeTile.get() : cachedTransform();
  for (int32_t column = 0; column < MERGE_VERT_TILE_COUNT; ++column) {
    for (int32_t row = 0; row < MERGE_HORI_TILE_COUNT; ++row) {
      engine::GameObject* go = engine::Instantiate(*tmpl, parent, false);
      MergeTile* tile = go != nullptr ? go->GetComponent<MergeTile>() : nullptr;
      if (tile == nullptr) {
        Debug::LogError("MergeInventory: the merge tile template has no MergeTile");
        continue;
      }
      go->set_name(Utility::UseStringBuilder("Tile_{0}_{1}", row, column));
      // Row counts along x and column along y: row 2, column 1 lies at (2 * TILE_SPACE,
      // TILE_SPACE). The array is indexed in the same order, row first.
      go->transform()->set_localPosition(
          {static_cast<float>(row) * TILE_SPACE, static_cast<float>(column) * TILE_SPACE, 0.0f});
      tile->SetCoordinates(row, column);
      tile->SetType(_eAbility);
      _arrMergeTile[row][column] = tile;
    }
  }
  // Needs the finished grid: a record whose tile does not exist yet would lose its saved place.
  SetLocatedObject();
}

void MergeInventory::SetLocatedObject() {
  MergeAbilityData* kind = KindData(_eAbility);
  if (kind == nullptr) return;
  for (auto& record : kind->mergeObjectDataList) {
    // The slot's record was handled in Initialize, and records without a place wait for Show. If
    // two records name the same tile, the first in the list keeps it.
    if (!record->IsLocated() || record->IsSlot()) continue;
    MergeTile* tile = GetTile(record->row, record->column);
    if (tile == nullptr || tile->IsExistObject()) {
      // Outside the grid or on a taken tile: placed again like a new item.
      record->row = MergeObjectData::NOT_LOCATED;
      record->column = MergeObjectData::NOT_LOCATED;
      continue;
    }
    MergeObject* item = GetMergeObjectFromPool();
    if (item == nullptr) return;
    item->SetData(record.get());
    tile->SetAndLocateMergeObject(item);
  }
}

void MergeInventory::Show() {
  TransformBehaviour::Show();
  if (abilitySlot) abilitySlot->SetEnable(true);
  _listMergeObjectNotLocated.clear();
  MergeAbilityData* kind = KindData(_eAbility);
  if (kind == nullptr) return;
  // Only the first INVENTORY_COUNT records are considered, however long the list is.
  const int32_t count = std::min(INVENTORY_COUNT, kind->Count());
  for (int32_t i = 0; i < count; ++i) {
    MergeObjectData* record = kind->mergeObjectDataList[i].get();
    if (record->IsLocated() || record->IsSlot()) continue;
    MergeObject* item = GetMergeObjectFromPool();
    if (item == nullptr) break;
    item->SetData(record);
    _listMergeObjectNotLocated.push_back(item);
  }
  for (int32_t column = 0; column < MERGE_VERT_TILE_COUNT && !_listMergeObjectNotLocated.empty(); ++column) {
    for (int32_t row = 0; row < MERGE_HORI_TILE_COUNT && !_listMergeObjectNotLocated.empty(); ++row) {
      MergeTile* tile = GetTile(row, column);
      if (tile == nullptr || tile->IsExistObject()) continue;
      // Taken from the back, so the latest record gets the first free tile. With new records A, B,
      // C and two free tiles, C and B are placed and A waits.
      tile->SetAndLocateMergeObject(_listMergeObjectNotLocated.back());
      _listMergeObjectNotLocated.pop_back();
    }
  }
  // The ones left over wait for room; they go back to the pool until then.
  for (MergeObject* item : _listMergeObjectNotLocated) item->Hide();
}

void MergeInventory::StopAutoMerge() {
  // The shared-looking flag _bNowMerging is released only if this board's own run had set it.
  if (_bMergingHere) {
    _bMergingHere = false;
    _bNowMerging = false;
  }
  // Pair routines that were stopped never reach their own decrement, so the count is reset here. A
  // stopped run does not call its completion callback either.
  _nRunningPairs = 0;
  ClearAutoMergeMarks();
}

void MergeInventory::Hide() {
  // Hiding stops the board's routines: the flag and the marks must not outlive them.
  StopAutoMerge();
  // Done before the board itself hides, so the equipped item already hangs under the slot by then.
  if (abilitySlot) abilitySlot->SetEnable(false);
  TransformBehaviour::Hide();
}

void MergeInventory::ClearAutoMergeMarks() {
  for (engine::Ref<MergeObject>& item : _listMergeObjectPool) {
    if (item) item->set_isAutoMerging(false);
  }
}

void MergeInventory::OnClickSelect() {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  // The click sound still plays during a merge, but the board does not change.
  if (_bNowMerging) return;
  if (delegateSelectSlot) delegateSelectSlot(static_cast<int32_t>(_eAbility));
}

// Packs the board's items from the first tile on, highest level first; the slot's item is not
// touched. Levels 2, 5, 2 become 5, 2, 2, and equal levels keep their earlier order because the
// sort is stable.
void MergeInventory::Sort() {
  _listMergeObjectNotLocated.clear();
  for (int32_t column = 0; column < MERGE_VERT_TILE_COUNT; ++column) {
    for (int32_t row = 0; row < MERGE_HORI_TILE_COUNT; ++row) {
      MergeTile* tile = GetTile(row, column);
      if (tile == nullptr || !tile->IsExistObject()) continue;
      _listMergeObjectNotLocated.push_back(tile->GetMergeObject());
      // All tiles are emptied before any is filled again, so no item lands on a tile that is still
      // taken.
      tile->SetObjectToEmpty();
    }
  }
  if (_listMergeObjectNotLocated.empty()) return;
  std::stable_sort(_listMergeObjectNotLocated.begin(), _listMergeObjectNotLocated.end(), ByLevelDescending);
  const auto count = static_cast<int32_t>(_listMergeObjectNotLocated.size());
  for (int32_t column = 0; column < MERGE_VERT_TILE_COUNT; ++column) {
    for (int32_t row = 0; row < MERGE_HORI_TILE_COUNT; ++row) {
      const int32_t index = column * MERGE_HORI_TILE_COUNT + row;
      // Leaves only the inner loop; the later columns stop at their first tile, since their index
      // is higher still.
      if (index >= count) break;
      if (MergeTile* tile = GetTile(row, column))
        tile->SetAndLocateMergeObject(_listMergeObjectNotLocated[index]);
    }
  }
  _listMergeObjectNotLocated.clear();
  SaveKind();
}

void MergeInventory::AutoMerge(std::function<void()> onComplete_) {
  // A refused call drops the callback without calling it.
  if (_bNowMerging || !gameObject()->activeInHierarchy()) return;
  _bNowMerging = true;
  _bMergingHere = true;
  StartRoutine(AutoMergeRoutine(std::move(onComplete_)));
}

// Each round pairs equal levels and waits for those pairs. When no pair is left, the best item
// goes to the slot if the slot is empty, equal or lower, and the search starts again. Board 1, 1,
// 2 with a 4 in the slot: 1+1 gives 2, 2+2 gives 3, then 3 is below 4 and the run ends.
engine::Routine MergeInventory::AutoMergeRoutine(std::function<void()> onComplete_) {
  int32_t highest = 0;
  for (;;) {
    _listAutoMergeObject.clear();
    for (int32_t column = 0; column < MERGE_VERT_TILE_COUNT; ++column) {
      for (int32_t row = 0; row < MERGE_HORI_TILE_COUNT; ++row) {
        MergeObject* item = GetObjectAt(row, column);
        // Items at LEVEL_MAX stay out, since equal level alone would let two of them merge.
        if (item != nullptr && item->level() < GameConfig::LEVEL_MAX) _listAutoMergeObject.push_back(item);
      }
    }
    Utility::ShuffleList(_listAutoMergeObject);

    int32_t delayCount = 0;
    for (std::size_t a = 0; a < _listAutoMergeObject.size(); ++a) {
      MergeObject* first = _listAutoMergeObject[a];
      if (first->isAutoMerging()) continue;
      for (std::size_t b = 0; b < _listAutoMergeObject.size(); ++b) {
        MergeObject* second = _listAutoMergeObject[b];
        // IsAvailableMerge also rejects marked items, so an item joins at most one pair per round.
        if (b == a || !IsAvailableMerge(first, second)) continue;
        first->set_isAutoMerging(true);
        second->set_isAutoMerging(true);
        // Counted before the routine starts and taken off at its end; the wait below relies on
        // that balance.
        ++_nRunningPairs;
        // Each further pair starts 0.01 s later: the third waits 0.02 s.
        StartRoutine(PairRoutine(first, second, static_cast<float>(delayCount) * 0.01f, false));
        // The level this pair will produce; a later pair overwrites it, so it is the last pair's
        // result and not a maximum.
        highest = first->level() + 1;
        ++delayCount;
        break;
      }
    }
    if (delayCount > 0) {
      // The next scan must not start earlier, or it would read tiles and levels while items are
      // still moving.
      co_await engine::WaitUntil{[this] { return _nRunningPairs <= 0; }};
      continue;
    }

    MergeObject* best = nullptr;
    if (_listAutoMergeObject.size() == 1) {
      best = _listAutoMergeObject.front();
    } else if (_listAutoMergeObject.size() > 1) {
      // With no pair found, the levels left are all different, so the front item is the single
      // highest.
      std::stable_sort(_listAutoMergeObject.begin(), _listAutoMergeObject.end(), ByLevelDescending);
      best = _listAutoMergeObject.front();
    }
    MergeObject* inSlot = abilitySlot ? abilitySlot->GetMergeObject() : nullptr;
    if (best != nullptr && abilitySlot && inSlot == nullptr) {
      co_await StartRoutine(EquipRoutine(best));
      // Cleared after a slot step, so the closing sound is kept for runs whose last step was a
      // merge on the board.
      highest = 0;
      continue;
    }
    // Also true for a lower slot item: a 5 against a 3 trades places, and the next round may pair
    // the 3 with another 3.
    if (best != nullptr && inSlot != nullptr && IsAvailableMergeInSlot(best, inSlot)) {
      ++_nRunningPairs;
      co_await StartRoutine(PairRoutine(best, inSlot, 0.0f, true));
      highest = 0;
      continue;
    }
    break;
  }

  if (highest > 0) {
    MergeObject* last = nullptr;
    for (MergeObject* item : _listAutoMergeObject) {
      if (item->level() == highest) last = item;
    }
    if (last != nullptr) {
      SoundManager::Instance()->sfx()->Play(E_SFX::merge_result);
      SaveKind();
    }
  }
  // Both flags are released before the callback, so it can start another AutoMerge without being
  // turned away.
  _bNowMerging = false;
  _bMergingHere = false;
  if (onComplete_) onComplete_();
  // Saved after the callback as well, which covers changes it makes to this board's records.
  SaveKind();
}

// Moves a_ onto b_, then merges them, or equips a_ if the levels differ. The caller must already
// have raised _nRunningPairs, because the end of this routine lowers it. Only the slot step passes
// report_ as true.
engine::Routine MergeInventory::PairRoutine(MergeObject* a_, MergeObject* b_, float delay_, bool report_) {
  a_->set_isAutoMerging(true);
  b_->set_isAutoMerging(true);
  engine::Transform* t = a_->cachedTransform();
  // Earlier tweens would keep pulling the item elsewhere during this move.
  engine::Tween::KillAll(t);
  engine::Tween::Move(t, b_->cachedTransform()->position(), AUTO_MERGE_MOVE_SECONDS)
      .SetEase(engine::Ease::OutQuad)
      .SetDelay(delay_);
  // The tween's delay counts too, so the merge does not happen before a_ has arrived.
  co_await engine::WaitForSeconds{delay_ + AUTO_MERGE_MOVE_SECONDS};
  if (a_->level() != b_->level()) {
    // b_ is the slot's lower item: a_ is equipped and b_ takes a_'s tile.
    a_->CheckTheMergeInSlot(abilitySlot.get());
    // Lets the exchange play out before the pair counts as finished and the next round scans the
    // board.
    co_await engine::WaitForSeconds{MergeObject::MOVE_SECONDS};
    a_->set_isAutoMerging(false);
    b_->set_isAutoMerging(false);
  } else {
    a_->CheckTheMergeInSlot(b_, report_ ? abilitySlot.get() : nullptr, false, report_);
    b_->set_isAutoMerging(false);
  }
  --_nRunningPairs;
}

// For an empty slot only, and abilitySlot must exist; AutoMergeRoutine checks both. It stays out
// of _nRunningPairs because the caller waits for this routine directly.
engine::Routine MergeInventory::EquipRoutine(MergeObject* a_) {
  a_->set_isAutoMerging(true);
  engine::Transform* t = a_->cachedTransform();
  engine::Tween::KillAll(t);
  engine::Tween::Move(t, abilitySlot->cachedTransform()->position(), AUTO_MERGE_MOVE_SECONDS)
      .SetEase(engine::Ease::OutQuad);
  co_await engine::WaitForSeconds{AUTO_MERGE_MOVE_SECONDS};
  a_->CheckTheMergeInSlot(abilitySlot.get());
  a_->set_isAutoMerging(false);
}

void MergeInventory::OnLeaveTile(int32_t nRow_, int32_t nColumn_) {
  // Coordinates outside the grid find no tile and are ignored.
  if (MergeTile* tile = GetTile(nRow_, nColumn_)) tile->SetObjectToEmpty();
}

void MergeInventory::OnSetTile(int32_t nRow_, int32_t nColumn_, MergeObject* mergeObject_) {
  if (MergeTile* tile = GetTile(nRow_, nColumn_)) tile->SetMergeObject(mergeObject_);
}

void MergeInventory::OnLeaveSlot(MergeObject* mergeObjectLeave_) {
  // Empties the slot only while it still holds the leaving item; otherwise an item that has since
  // moved in would be thrown out and reported as gone.
  if (abilitySlot && abilitySlot->GetMergeObject() == mergeObjectLeave_) abilitySlot->SetObjectToEmpty();
}

// Does not check for LEVEL_MAX, null or the same item passed twice; callers have to rule those
// out.
bool MergeInventory::IsAvailableMerge(const MergeObject* mergeA_, const MergeObject* mergeB_) const {
  return !mergeA_->isAutoMerging() && !mergeB_->isAutoMerging() && mergeA_->level() == mergeB_->level();
}

// Equal levels merge and a lower slot item is replaced: 5 over 3 is accepted, 3 over 5 is not. The
// replacement case does not look at the auto-merge marks.
bool MergeInventory::IsAvailableMergeInSlot(const MergeObject* mergeObject_,
                                            const MergeObject* mergeObjectInSlot_) const {
  return IsAvailableMerge(mergeObject_, mergeObjectInSlot_) ||
         mergeObjectInSlot_->level() < mergeObject_->level();
}

// The slot's item does not count. On equal levels the first in scan order wins, and an empty board
// gives null.
MergeObject* MergeInventory::GetHighestMergeObject() const {
  MergeObject* best = nullptr;
  for (int32_t column = 0; column < MERGE_VERT_TILE_COUNT; ++column) {
    for (int32_t row = 0; row < MERGE_HORI_TILE_COUNT; ++row) {
      MergeObject* item = GetObjectAt(row, column);
      if (item != nullptr && (best == nullptr || item->level() > best->level())) best = item;
    }
  }
  return best;
}

bool MergeInventory::IsOverArea(int32_t nRow_, int32_t nColumn_) {
  // Rows are limited by the horizontal count and columns by the vertical one.
  return nRow_ < 0 || nRow_ >= MERGE_HORI_TILE_COUNT || nColumn_ < 0 || nColumn_ >= MERGE_VERT_TILE_COUNT;
}

MergeTile* MergeInventory::GetTile(int32_t nRow_, int32_t nColumn_) const {
  // Guards the array access; null also covers tiles not created yet, so callers test the result.
  if (IsOverArea(nRow_, nColumn_)) return nullptr;
  return _arrMergeTile[nRow_][nColumn_].get();
}

MergeObject* MergeInventory::GetObjectAt(int32_t nRow_, int32_t nColumn_) const {
  MergeTile* tile = GetTile(nRow_, nColumn_);
  return tile != nullptr ? tile->GetMergeObject() : nullptr;
}

void MergeInventory::SaveKind() const {
  // Writes only this board's kind; without merge data nothing is saved.
  if (MergeData* merge = UserInfoManager::Instance().mergeData()) merge->SaveMergeData(_eAbility);
}

// --- contacts of a dragged item ---

bool MergeInventory::Touches(const engine::Collider2D* collider_) const {
  return collider_ != nullptr &&
         std::find(_listTouching.begin(), _listTouching.end(), collider_) != _listTouching.end();
}

void MergeInventory::QueryTouching(MergeObject& dragged_) {
  // The dragged item's own box, without the lift's scale: what lies under the finger.
  engine::Transform* parent = transParentMergeObject ? transParentMergeObject.get() : nullptr;
  // Turns the item's local size into world size: a half width of 50 at scale 0.01 gives a side of
  // 1. The absolute value keeps the side positive under a mirrored parent.
  const float scale = parent != nullptr ? std::fabs(parent->lossyScale().x) : 1.0f;
  const float side = dragged_.colliderHalf() * 2.0f * scale;
  const engine::Vector3 at = dragged_.cachedTransform()->position();
  // Replaces the contents of _listTouching, which Touches reads, so the query must run before any
  // contact test.
  engine::Physics2D::OverlapBoxAll(
      {at.x, at.y}, {side, side}, 0.0f, _listTouching,
      engine::LayerMask::MaskOf(dragged_.gameObject()->layer()) | _nBoardLayerMask);
}

void MergeInventory::UpdateContacts(MergeObject& dragged_) {
  QueryTouching(dragged_);
  // Ends first, so a box that slides from one tile to the next lets go of the old one.
  for (std::size_t i = dragged_.selectedTiles().size(); i-- > 0;) {
    // Walked backwards so that an entry removed by OnContactExit does not shift those still to be
    // visited.
    MergeTile* tile = dragged_.selectedTiles()[i];
    if (!Touches(tile->boxCollider.get())) dragged_.OnContactExit(tile);
  }
  for (std::size_t i = dragged_.selectedObjects().size(); i-- > 0;) {
    MergeObject* other = dragged_.selectedObjects()[i];
    // An item no longer in use is let go even if its box still shows up in the query.
    if (!other->isUse() || !Touches(other->boxCollider.get())) dragged_.OnContactExit(other);
  }
  if (abilitySlot) {
    const bool onSlot = Touches(abilitySlot->boxCollider.get());
    // Entered once per contact: while the slot stays selected, further passes send nothing.
    if (onSlot && dragged_.selectedSlot() == nullptr) dragged_.OnContactEnter(abilitySlot.get());
    if (!onSlot) dragged_.OnContactExit(abilitySlot.get());
  }
  auto listed = [](const auto& list_, const auto* what_) {
    return std::find(list_.begin(), list_.end(), what_) != list_.end();
  };
  for (const engine::Ref<MergeObject>& ref : _listMergeObjectPool) {
    MergeObject* other = ref.get();
    // Skips the dragged item itself, idle pool items and those without a place on the board.
    if (other == nullptr || other == &dragged_ || !other->isUse() ||
        other->row() == MergeObject::NOT_LOCATE) {
      continue;
    }
    if (listed(dragged_.selectedObjects(), other)) continue;
    if (Touches(other->boxCollider.get())) dragged_.OnContactEnter(other);
  }
  // Before CreateTiles has run there are no tiles to touch.
  if (!_bCreateTiles) return;
  for (int32_t column = 0; column < MERGE_VERT_TILE_COUNT; ++column) {
    for (int32_t row = 0; row < MERGE_HORI_TILE_COUNT; ++row) {
      MergeTile* tile = _arrMergeTile[row][column].get();
      // Tiles already selected are skipped, so enter events go out only for new contacts.
      if (tile == nullptr || listed(dragged_.selectedTiles(), tile)) continue;
      if (Touches(tile->boxCollider.get())) dragged_.OnContactEnter(tile);
    }
  }
}

}  // namespace Vellmora
