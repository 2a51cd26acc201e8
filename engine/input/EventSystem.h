#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class Behaviour;
class Collider2D;
class GameObject;
class InputState;
class UiRaycaster;

// Routes pointers to the user interface and to objects with colliders, once per
// frame right after the input state is built (owned by the InputSystem).
//
// UI: each finger (or the left mouse button when no finger is down) is a pointer.
// On press the UI raycaster's topmost hit, or its nearest ancestor with a handler,
// gets OnPointerDown; on release the pressed object gets OnPointerUp and, when the
// pointer is released over the object it pressed, OnPointerClick. The first
// IDragHandler up the hierarchy gets OnBeginDrag once the pointer has moved
// pixelDragThreshold pixels, OnDrag while it moves and OnEndDrag on release; a
// drag taken by another object than the pressed one cancels the click.
//
// The UI raycaster's answer may be an object with a 2D collider: one inside a
// canvas drawn by a camera (found in that canvas's order), or one of the world
// of a camera with a PhysicsRaycaster2D. Such objects take these UI events like
// any element and, being under the pointer, shield the world below as UI does.
//
// World: when the primary pointer goes down and no UI element is under it, the
// topmost collider under it (main camera, smallest z) gets OnMouseDown on every
// behaviour of its object, OnMouseDrag every later frame while held, and
// OnMouseUp on release wherever the pointer is then.
class EventSystem {
 public:
  static constexpr int kMousePointerId = -1;
  static constexpr int kMaxPointers = 11;

  explicit EventSystem(const InputState& input) : input_(input) {}

  static EventSystem* current();
  // Whether a UI element that receives rays lies under the primary pointer (mouse
  // button 0, else the first finger). A pointer counts while it is down and in
  // the frame it is lifted; with nothing pressed the answer is false.
  static bool IsPointerOverGameObject();
  // The same for one finger (or kMousePointerId); false when that finger is not down.
  static bool IsPointerOverGameObject(int pointerId);
  // The UI toolkit registers its raycaster here and clears it (nullptr) before it goes away.
  static void SetUiRaycaster(UiRaycaster* raycaster);
  static UiRaycaster* uiRaycaster();

  int pixelDragThreshold() const { return dragThreshold_; }
  void set_pixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
  // The object that took the primary pointer's OnMouseDown, while it is held.
  GameObject* mouseTarget() const { return mouseTarget_.get(); }

  void Process();
  // Forgets every pointer without sending anything.
  void Reset();

 private:
  struct Pointer {
    bool active = false;
    PointerEventData data;
  };

  static GameObject* RaycastUi(Vector2 screenPoint);
  Pointer* Slot(int pointerId, bool create);
  void ProcessTouches();
  void ProcessMouse();
  void ProcessWorld(bool pressOverUi);
  void Press(Pointer& p, Vector2 position);
  void Move(Pointer& p, Vector2 position);
  void Release(Pointer& p, Vector2 position, bool canceled);
  static Collider2D* PickCollider(Vector2 screenPoint);

  const InputState& input_;
  std::array<Pointer, kMaxPointers> pointers_{};
  Ref<GameObject> mouseTarget_;
  int dragThreshold_ = 10;
};

}  // namespace engine
