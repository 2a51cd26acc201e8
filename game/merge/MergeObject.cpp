/*
 * Runs one draggable item of a merge board from press to drop. A press clears the old selection,
 * each drag step moves the item and has the board query what lies under it, and the contacts
 * reported back fill the candidate items, tiles and slot. The release reads those candidates to
 * merge, move, equip or send the item home, then saves its kind. The resting spot is kept apart
 * from the transform, so a failed drop knows where to return. Leaving a tile goes by the stored
 * coordinates, so it has to happen before they are changed or reset.
 */
#include "game/merge/MergeObject.h"

#include <algorithm>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "game/audio/SoundManager.h"
#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "game/framework/CommonResource.h"
#include "game/framework/Utility.h"
#include "game/lobby/TutorialManager.h"
#include "game/merge/AbilitySlot.h"
#include "game/merge/MergeInventory.h"
#include "game/merge/MergeTile.h"
#include "game/save/MergeData.h"
#include "game/save/MergeObjectData.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameConfig.h"
#include "game/ui/HighlightManager.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {

// Does nothing when the user info has no merge data.
void SaveKind(E_Ability eAbility_) {
  if (MergeData* merge = UserInfoManager::Instance().mergeData()) merge->SaveMergeData(eAbility_);
}

}  // namespace

void MergeObject::VellmoraAwake() {
  TransformBehaviour::VellmoraAwake();
  // Reserved once: the lists never hold more than the box can touch.
  _listSelectMergeObject.reserve(SELECT_CAPACITY * 2);
  _listSelectMergeTile.reserve(SELECT_CAPACITY * 2);
  SizeUpCollider(false);
}

// Returns the item to a blank state. The tile is not told, and the record keeps its coordinates
// because the fields are reset directly and not through SetCoordinates. To free the tile, call
// LeaveTile first, while the row and column still hold.
void MergeObject::Hide() {
  // An item hidden while held also gets its box size and layer back, or it would next appear with
  // the small box and on the highlight layer.
  if (_bMouseDown) {
    _bMouseDown = false;
    SizeUpCollider(false);
    SetLifted(false);
  }
  // Tweens stop before the scale is reset, as a merge pop still under way would overwrite it.
  engine::Tween::KillAll(cachedTransform());
  cachedTransform()->set_localScale({1.0f, 1.0f, 1.0f});
  gameObject()->SetActive(false);
  _bUse = false;
  _bAutoMerging = false;
  _nRow = NOT_LOCATE;
  _nColumn = NOT_LOCATE;
  _data = nullptr;
  _abilitySlotLocated = nullptr;
  _abilitySlotSelected = nullptr;
  _listSelectMergeObject.clear();
  _listSelectMergeTile.clear();
}

// A null record only detaches the item: level, picture and place stay as they were. Otherwise
// _data is switched before SetCoordinates runs, which would write the new place into the old
// record if it came first.
void MergeObject::SetData(MergeObjectData* data_) {
  _data = data_;
  if (data_ == nullptr) return;
  _eAbility = data_->eAbility;
  _nLevel = data_->level;
  SetCoordinates(data_->row, data_->column);
  SetActiveParticla(false);
  SetEnableCollider(true);
  SetDisplay(_eAbility, _nLevel);
}

void MergeObject::SetDisplay(E_Ability eAbility_, int32_t nLevel_) {
  const bool hp = eAbility_ == E_Ability::HP;
  if (imageObject) {
    if (CommonResource* resources = CommonResource::singletonInstance()) {
      if (const engine::Sprite* sprite = resources->GetAbilitySprite(eAbility_, nLevel_)) {
        imageObject->set_sprite(*sprite);
        // Pictures come in any size: the piece shows them in its square.
        const engine::Vector2 size = sprite->size();
        // The longer side decides: a 120 x 90 picture gets 60 / 120 = 0.5 and shows as 60 x 45. A
        // picture with a zero side keeps scale 1, which avoids dividing by zero.
        const float fit = size.x > 0.0f && size.y > 0.0f ? COLLIDER_SIZE / std::max(size.x, size.y) : 1.0f;
        imageObject->transform()->set_localScale({fit, fit, 1.0f});
      }
    }
  }
  if (textQuantity) {
    textQuantity->gameObject()->SetActive(hp);
    if (hp) textQuantity->set_text(std::to_string(nLevel_));
  }
  if (textLevel) textLevel->set_text(Utility::UseStringBuilder("Lv.{0}", nLevel_));
}

// Row SLOT marks an item in the ability slot whatever its column, while a place on the grid needs
// both numbers at zero or above. Without a record only the item's own fields and name change.
void MergeObject::SetCoordinates(int32_t nRow_, int32_t nColumn_) {
  _nRow = nRow_;
  _nColumn = nColumn_;
  // Named by place, so scripts and logs can point at a piece.
  if (nRow_ == SLOT) {
    gameObject()->set_name("ItemSlot");
  } else if (nRow_ >= 0 && nColumn_ >= 0) {
    gameObject()->set_name(Utility::UseStringBuilder("Item_{0}_{1}", nRow_, nColumn_));
  } else {
    gameObject()->set_name("Item");
  }
  if (_data != nullptr) {
    _data->row = nRow_;
    _data->column = nColumn_;
  }
}

// Stops a running glide first, which would otherwise carry the item off again. Only x and y are
// given, so the depth is kept.
void MergeObject::SetPosition(engine::Vector2 vec_) {
  engine::Transform* t = cachedTransform();
  engine::Tween::KillAll(t);
  t->set_position({vec_.x, vec_.y, t->position().z});
  _vecOriginal = t->position();
}

// The resting spot becomes the destination at the start of the glide, so a drag that interrupts it
// still returns the item to where it was heading.
void MergeObject::DoMove(engine::Vector3 vec_) {
  _vecOriginal = vec_;
  engine::Transform* t = cachedTransform();
  engine::Tween::KillAll(t);
  engine::Tween::Move(t, vec_, MOVE_SECONDS);
}

void MergeObject::LeaveTile() {
  if (_nRow < 0 && _nColumn < 0) return;
  if (_board != nullptr) _board->OnLeaveTile(_nRow, _nColumn);
}

int32_t MergeObject::LevelUp(bool bShowEffect_) {
  TutorialManager::OnMergeObjectLevelUp();
  if (bShowEffect_) {
    SoundManager::Instance()->sfx()->Play(E_SFX::merge_result);
    // A short pop of the grown item stands in for the merge effect.
    engine::Transform* t = cachedTransform();
    t->set_localScale({1.3f, 1.3f, 1.0f});
    engine::Tween::Scale(t, 1.0f, MOVE_SECONDS);
  }
  ++_nLevel;
  // The record follows at once but is not saved here; after a drop, Release saves the kind.
  if (_data != nullptr) _data->level = _nLevel;
  SetDisplay(_eAbility, _nLevel);
  return _nLevel;
}

// This item is used up and mergeObject_ grows by one: two items of level 3 leave one of level 4.
// With no slot given, the board is told that this item has left its slot; with one, the slot gets
// the new level if bDispatch_ is set.
void MergeObject::CheckTheMergeInSlot(MergeObject* mergeObject_, AbilitySlot* abilitySlotSelected_,
                                      bool bShowEffect_, bool bDispatch_) {
  // Must come before MergedAndHide, whose Hide resets the row and column that LeaveTile passes to
  // the board.
  LeaveTile();
  const int32_t n = mergeObject_->LevelUp(bShowEffect_);
  if (abilitySlotSelected_ == nullptr) {
    if (_board != nullptr) _board->OnLeaveSlot(this);
    _abilitySlotLocated = nullptr;
  } else if (bDispatch_) {
    abilitySlotSelected_->DispatchFillSlot(n);
  }
  MergedAndHide();
}

// If the slot holds another item, the two trade places, and this item's tile goes straight to the
// held one without being emptied. When the slot's own item is dropped back on it, held equals this
// and the item is just placed again.
void MergeObject::CheckTheMergeInSlot(AbilitySlot* abilitySlotSelected_) {
  _abilitySlotLocated = abilitySlotSelected_;
  if (MergeObject* held = abilitySlotSelected_->GetMergeObject(); held != nullptr && held != this) {
    // _vecOriginal is this item's resting spot, not the point where the finger let go, so the
    // swapped item lands where this one came from. Its coordinates are handed over before the slot
    // takes this item.
    held->DoMove(_vecOriginal);
    held->SetCoordinates(_nRow, _nColumn);
    held->_abilitySlotLocated = nullptr;
    if (_board != nullptr) _board->OnSetTile(_nRow, _nColumn, held);
  } else {
    LeaveTile();
  }
  abilitySlotSelected_->SetAndLocateMergeObject(this);
}

// The record pointer is copied first because Hide clears _data, and the selected items' marks go
// off first because Hide empties their list. The record is removed last, when the item no longer
// points at it.
void MergeObject::MergedAndHide() {
  MergeObjectData* record = _data;
  const bool save = !MergeInventory::isAutoMerging();
  for (MergeObject* other : _listSelectMergeObject) other->SetActiveParticla(false);
  SetActiveParticla(false);
  Hide();
  if (record != nullptr) {
    if (MergeData* merge = UserInfoManager::Instance().mergeData()) merge->RemoveMergeData(record, save);
  }
}

void MergeObject::SetActiveParticla(bool b_) {
  if (goParticleAvailable) goParticleAvailable->SetActive(b_);
}

void MergeObject::SetEnableCollider(bool b_) {
  if (boxCollider) boxCollider->set_enabled(b_);
}

// True gives the smaller box: 30 units a side while dragged, 60 at rest. The size is remembered
// even without a collider, since colliderHalf derives 15 or 30 from it.
void MergeObject::SizeUpCollider(bool bDrag_) {
  _fColliderSize = bDrag_ ? COLLIDER_SIZE_DRAG : COLLIDER_SIZE;
  if (boxCollider) boxCollider->set_size({_fColliderSize, _fColliderSize});
}

void MergeObject::SetLifted(bool b_) {
  if (b_) {
    const int highlight = engine::LayerMask::NameToLayer("Highlight");
    // A second lift must not store the highlight layer as the resting one, or the item could not
    // go back. A negative layer number means there is no layer to lift to.
    if (highlight < 0 || gameObject()->layer() == highlight) return;
    _nRestLayer = gameObject()->layer();
    HighlightManager::SetLayerRecursively(gameObject(), highlight);
  } else if (_nRestLayer >= 0) {
    HighlightManager::SetLayerRecursively(gameObject(), _nRestLayer);
    // Marks the item as resting, so a repeated call changes nothing.
    _nRestLayer = -1;
  }
}

// --- the pointer ---

void MergeObject::OnPointerDown(const engine::PointerEventData& eventData) { PressAt(eventData.position()); }
void MergeObject::OnDrag(const engine::PointerEventData& eventData) { DragTo(eventData.position()); }
void MergeObject::OnPointerUp(const engine::PointerEventData& /*eventData*/) { Release(); }

void MergeObject::PressAt(engine::Vector2 screen_) {
  if (MergeInventory::isAutoMerging() || !_bUse) return;
  // The slot item of a hidden board stays in view with its slot, out of reach.
  if (_board != nullptr && !_board->gameObject()->activeInHierarchy()) return;
  // The held flag, the small box and the empty selection must all be in place before FollowPointer
  // below, because its query can report contacts at once and the enter handlers ignore an item
  // that is not held.
  _bMouseDown = true;
  SizeUpCollider(true);
  _listSelectMergeObject.clear();
  _listSelectMergeTile.clear();
  _abilitySlotSelected = nullptr;
  // A press ends a glide still on its way: its end is where the item belongs.
  engine::Tween::KillAll(cachedTransform());
  cachedTransform()->SetAsLastSibling();
  // Lifted under the finger.
  cachedTransform()->set_localScale({LIFT_SCALE, LIFT_SCALE, 1.0f});
  SetLifted(true);
  FollowPointer(screen_);
}

void MergeObject::DragTo(engine::Vector2 screen_) {
  if (!_bMouseDown) return;
  FollowPointer(screen_);
  if (!_listSelectMergeObject.empty()) SetActiveParticla(true);
}

// The contacts are queried after the move, so they describe the new position. Without a canvas the
// item stays put, but the query still runs.
void MergeObject::FollowPointer(engine::Vector2 screen_) {
  engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  if (canvas != nullptr) {
    const engine::Vector2 at = canvas->rootCanvas()->ScreenToWorldPoint(screen_);
    engine::Transform* t = cachedTransform();
    t->set_position({at.x, at.y, t->position().z});
  }
  if (_board != nullptr) _board->UpdateContacts(*this);
}

// Candidates are tried in a fixed order: an item of the same level, a free tile, the slot, and
// last the glide home. A box touching both a free tile and the slot therefore moves to the tile.
void MergeObject::Release() {
  if (MergeInventory::isAutoMerging() || !_bMouseDown) return;
  _bMouseDown = false;
  SizeUpCollider(false);
  SetActiveParticla(false);
  SetLifted(false);
  cachedTransform()->set_localScale({1.0f, 1.0f, 1.0f});
  const E_Ability kind = _eAbility;
  if (_listSelectMergeObject.empty()) {
    if (!_listSelectMergeTile.empty()) {
      MergeTile* tile = _listSelectMergeTile.front();
      // The old place is given up before the new tile takes the item. Both the tile and the slot
      // side are told, as the item may come from either.
      LeaveTile();
      if (_board != nullptr) _board->OnLeaveSlot(this);
      _abilitySlotLocated = nullptr;
      tile->SetAndLocateMergeObject(this);
    } else if (_abilitySlotSelected != nullptr) {
      CheckTheMergeInSlot(_abilitySlotSelected);
    } else {
      DoMove(_vecOriginal);
    }
  } else if (_nLevel >= GameConfig::LEVEL_MAX) {
    // Testing the dragged item's level covers the target too, since only items of equal level are
    // selected.
    ShowMaxLevelMessage();
    for (MergeObject* other : _listSelectMergeObject) other->SetActiveParticla(false);
    DoMove(_vecOriginal);
  } else {
    CheckTheMergeInSlot(_listSelectMergeObject.front(), _abilitySlotSelected, true, true);
  }
  _abilitySlotSelected = nullptr;
  _listSelectMergeObject.clear();
  _listSelectMergeTile.clear();
  // Runs after each outcome above, a glide home included.
  SaveKind(kind);
}

void MergeObject::ShowMaxLevelMessage() {
  if (!PopupManager::HasTemplate(E_Resource::PopupCommon)) return;
  TableManager* tables = TableManager::singletonInstance();
  const Table_stringtableRow* row =
      tables != nullptr ? tables->GetstringtableRow(StringId::MERGE_MAX_LEVEL) : nullptr;
  // Without the table row the message is just the maximum level.
  const std::string format = row != nullptr ? row->GetLocalString() : std::string("{0}");
  auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon);
  if (popup == nullptr) return;
  // Over a lesson's cover while it is open; put back when its button closes it.
  engine::Ref<engine::GameObject> lifted = popup->gameObject();
  popup->SetType(Utility::UseStringBuilder(format, GameConfig::LEVEL_MAX), [lifted] {
    // The manager is looked up again when the button is pressed, as it may be gone by then.
    if (HighlightManager* highlight = HighlightManager::singletonInstance())
      highlight->Unregist(lifted.get());
  });
  if (HighlightManager* highlight = HighlightManager::singletonInstance()) highlight->Regist(lifted.get());
}

// --- contacts ---

void MergeObject::OnContactEnter(AbilitySlot* slot_) {
  if (_bMouseDown && slot_ != nullptr && slot_->eAbility() == _eAbility) _abilitySlotSelected = slot_;
}

void MergeObject::OnContactEnter(MergeObject* other_) {
  // Only an equal level counts: a held level 3 item passes over levels 2 and 4 without selecting
  // them.
  if (!_bMouseDown || other_ == nullptr || other_->level() != _nLevel) return;
  for (MergeObject* before : _listSelectMergeObject) before->SetActiveParticla(false);
  _listSelectMergeObject.push_back(other_);
  other_->SetActiveParticla(true);
}

void MergeObject::OnContactEnter(MergeTile* tile_) {
  if (!_bMouseDown || tile_ == nullptr || tile_->IsExistObject()) return;
  // The tile the item came from is no target, so a release over it alone ends in the glide home.
  if (tile_->row() != _nRow || tile_->column() != _nColumn) _listSelectMergeTile.push_back(tile_);
}

void MergeObject::OnContactExit(AbilitySlot* slot_) {
  // Leaving some other slot must not drop the one selected now.
  if (slot_ != nullptr && slot_ == _abilitySlotSelected) _abilitySlotSelected = nullptr;
}

void MergeObject::OnContactExit(MergeObject* other_) {
  auto it = std::find(_listSelectMergeObject.begin(), _listSelectMergeObject.end(), other_);
  // Items that were not selected, such as those of another level, can end their contact here too.
  if (it == _listSelectMergeObject.end()) return;
  _listSelectMergeObject.erase(it);
  other_->SetActiveParticla(false);
}

void MergeObject::OnContactExit(MergeTile* tile_) {
  auto it = std::find(_listSelectMergeTile.begin(), _listSelectMergeTile.end(), tile_);
  if (it != _listSelectMergeTile.end()) _listSelectMergeTile.erase(it);
}

}  // namespace Vellmora
