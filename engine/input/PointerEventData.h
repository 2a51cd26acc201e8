#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

// One pointer (a finger, or the left mouse button) as the event system hands it
// to UI handlers. Positions are screen pixels with the origin at the bottom-left.
class PointerEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  // Finger id for touches; -1 for the left mouse button.
  int pointerId() const { return pointerId_; }
  void set_pointerId(int id) { pointerId_ = id; }
  Vector2 position() const { return position_; }
  void set_position(Vector2 p) { position_ = p; }
  // Movement since the previous event of this pointer.
  Vector2 delta() const { return delta_; }
  void set_delta(Vector2 d) { delta_ = d; }
  Vector2 pressPosition() const { return pressPosition_; }
  void set_pressPosition(Vector2 p) { pressPosition_ = p; }
  InputButton button() const { return button_; }
  void set_button(InputButton b) { button_ = b; }

  // The object that took the press (owner of the down or click handler), if any.
  GameObject* pointerPress() const { return pointerPress_.get(); }
  void set_pointerPress(GameObject* go) { pointerPress_ = go; }
  // The topmost UI object hit when the pointer went down, handler or not.
  GameObject* rawPointerPress() const { return rawPointerPress_.get(); }
  void set_rawPointerPress(GameObject* go) { rawPointerPress_ = go; }
  // The topmost UI object under the pointer now.
  GameObject* pointerCurrentRaycast() const { return pointerCurrentRaycast_.get(); }
  void set_pointerCurrentRaycast(GameObject* go) { pointerCurrentRaycast_ = go; }
  // The object receiving drag events for this press, if any.
  GameObject* pointerDrag() const { return pointerDrag_.get(); }
  void set_pointerDrag(GameObject* go) { pointerDrag_ = go; }

  bool dragging() const { return dragging_; }
  void set_dragging(bool d) { dragging_ = d; }
  // False once a drag taken by another object has cancelled the click.
  bool eligibleForClick() const { return eligibleForClick_; }
  void set_eligibleForClick(bool e) { eligibleForClick_ = e; }

 private:
  int pointerId_ = -1;
  Vector2 position_{};
  Vector2 delta_{};
  Vector2 pressPosition_{};
  InputButton button_ = InputButton::Left;
  Ref<GameObject> pointerPress_;
  Ref<GameObject> rawPointerPress_;
  Ref<GameObject> pointerCurrentRaycast_;
  Ref<GameObject> pointerDrag_;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
};

}  // namespace engine
