#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/framework/E_Ability.h"
#include "game/framework/TransformBehaviour.h"

namespace Vellmora {

class AbilitySlot;
class MergeInventory;
class MergeObjectData;
class MergeTile;

// One levelled item on a merge board or in its ability slot, mirroring one
// record of the merge inventory. The player drags it: dropped on an item of
// the same level it merges into it, on a free tile it moves there, on its
// kind's slot it is equipped (swapping out the slot's item), anywhere else it
// glides back. The item is a scene object shown inside the merge popup: its
// box collider takes the finger, and what lies under it while dragged is what
// its board's physics query finds under that box, which shrinks while the item
// is held so that a drop between tiles picks one. A held item is drawn on the
// "Highlight" layer.
class MergeObject : public TransformBehaviour,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
 public:
  static constexpr int32_t NOT_LOCATE = -1;
  static constexpr int32_t SLOT = -100;
  static constexpr float MOVE_SECONDS = 0.2f;
  static constexpr float LOCAL_Z = -1.0f;
  // Sides of the box collider at rest and while dragged.
  static constexpr float COLLIDER_SIZE = 60.0f;
  static constexpr float COLLIDER_SIZE_DRAG = 30.0f;
  static constexpr int32_t SELECT_CAPACITY = 4;
  static constexpr float LIFT_SCALE = 1.15f;

  // Set in the template.
  engine::Ref<engine::SpriteRenderer> imageObject;  // fitted into a COLLIDER_SIZE square
  engine::Ref<engine::TextMesh> textLevel;          // "Lv.n"
  engine::Ref<engine::TextMesh> textQuantity;       // the hit-point item shows its level as a number
  engine::Ref<engine::GameObject> goParticleAvailable;
  engine::Ref<engine::BoxCollider2D> boxCollider;

  void VellmoraAwake() override;
  void Hide() override;

  // The board that made the item; set once at creation.
  void SetBoard(MergeInventory* board_) { _board = board_; }
  MergeInventory* board() const { return _board; }

  void SetData(MergeObjectData* data_);
  void SetDisplay(E_Ability eAbility_, int32_t nLevel_);
  // Also writes the record's coordinates.
  void SetCoordinates(int32_t nRow_, int32_t nColumn_);
  // At once; the spot the item returns to.
  void SetPosition(engine::Vector2 vec_);
  // Glides there; the spot the item returns to.
  void DoMove(engine::Vector3 vec_);
  void LeaveTile();
  // The caller enforces the maximum level.
  int32_t LevelUp(bool bShowEffect_);
  // Merges this item into mergeObject_.
  void CheckTheMergeInSlot(MergeObject* mergeObject_, AbilitySlot* abilitySlotSelected_, bool bShowEffect_,
                           bool bDispatch_);
  // Equips this item into the slot, swapping out the slot's item.
  void CheckTheMergeInSlot(AbilitySlot* abilitySlotSelected_);
  void MergedAndHide();
  void SetActiveParticla(bool b_);
  // Whether the finger and the dragged items find this one (its box collider).
  void SetEnableCollider(bool b_);

  int32_t level() const { return _nLevel; }
  int32_t row() const { return _nRow; }
  int32_t column() const { return _nColumn; }
  E_Ability eAbility() const { return _eAbility; }
  void set_eAbility(E_Ability value) { _eAbility = value; }
  MergeObjectData* data() const { return _data; }
  bool isUse() const { return _bUse; }
  void set_isUse(bool value) { _bUse = value; }
  bool isAutoMerging() const { return _bAutoMerging; }
  void set_isAutoMerging(bool value) { _bAutoMerging = value; }
  bool isDragged() const { return _bMouseDown; }
  engine::Vector3 originalPosition() const { return _vecOriginal; }
  // Half the side of the box collider, in the board's local units.
  float colliderHalf() const { return _fColliderSize * 0.5f; }
  void SizeUpCollider(bool bDrag_);

  // The pointer, as the event system delivers it (tests call these too).
  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  // Screen-point versions of the three.
  void PressAt(engine::Vector2 screen_);
  void DragTo(engine::Vector2 screen_);
  void Release();

  // Contact of the dragged item's box with what lies under it, as the board finds it.
  void OnContactEnter(AbilitySlot* slot_);
  void OnContactEnter(MergeObject* other_);
  void OnContactEnter(MergeTile* tile_);
  void OnContactExit(AbilitySlot* slot_);
  void OnContactExit(MergeObject* other_);
  void OnContactExit(MergeTile* tile_);
  const std::vector<MergeObject*>& selectedObjects() const { return _listSelectMergeObject; }
  const std::vector<MergeTile*>& selectedTiles() const { return _listSelectMergeTile; }
  AbilitySlot* selectedSlot() const { return _abilitySlotSelected; }

 private:
  void FollowPointer(engine::Vector2 screen_);
  // Held items are drawn on the "Highlight" layer, resting ones on the layer they were made on.
  void SetLifted(bool b_);
  void ShowMaxLevelMessage();

  MergeInventory* _board = nullptr;
  E_Ability _eAbility = E_Ability::NONE;
  int32_t _nLevel = 1;
  bool _bMouseDown = false;
  int32_t _nRow = NOT_LOCATE;
  int32_t _nColumn = NOT_LOCATE;
  // Plain pointers: the board owns every item and tile and outlives them; the
  // lists are emptied on every press and release.
  std::vector<MergeObject*> _listSelectMergeObject;
  std::vector<MergeTile*> _listSelectMergeTile;
  AbilitySlot* _abilitySlotSelected = nullptr;
  AbilitySlot* _abilitySlotLocated = nullptr;
  engine::Vector3 _vecOriginal{};
  MergeObjectData* _data = nullptr;
  bool _bUse = false;
  bool _bAutoMerging = false;
  float _fColliderSize = COLLIDER_SIZE;
  int _nRestLayer = -1;
};

}  // namespace Vellmora
