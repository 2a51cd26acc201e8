#pragma once
#include <array>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// The input of one frame, built from queued raw events at the frame's start.
// Every source (SDL window, simulated input) goes through the same queue.
//
// A press and its release never land in the same frame: an event that would
// undo a change made earlier in the frame waits for the next frame, together with
// every event after it, so each down and each Began is seen for one frame.
// The first finger drives mouse button 0 and the mouse position (as on a phone);
// optionally the left mouse button also makes a touch (desktop play).
class InputState {
 public:
  static constexpr int kMaxTouches = 10;
  static constexpr int kMouseButtons = 3;
  static constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

  InputState();

  void Enqueue(const InputEvent& e) { queue_.push_back(e); }
  void BeginFrame();
  // Forgets every pointer, key and queued event.
  void Clear();
  std::size_t pendingCount() const { return queue_.size(); }

  bool touchesSimulateMouse() const { return touchesSimulateMouse_; }
  void set_touchesSimulateMouse(bool on) { touchesSimulateMouse_ = on; }
  bool mouseSimulatesTouch() const { return mouseSimulatesTouch_; }
  void set_mouseSimulatesTouch(bool on) { mouseSimulatesTouch_ = on; }

  bool mouseButton(int b) const { return ValidButton(b) && mouseHeld_[Index(b)]; }
  bool mouseButtonDown(int b) const { return ValidButton(b) && mouseDown_[Index(b)]; }
  bool mouseButtonUp(int b) const { return ValidButton(b) && mouseUp_[Index(b)]; }
  Vector2 mousePosition() const { return mousePosition_; }

  int touchCount() const { return touchCount_; }
  const Touch& touch(int index) const { return touches_[Index(index)]; }
  const Touch* FindTouch(int fingerId) const;

  bool key(KeyCode k) const { return keyHeld_[KeyIndex(k)]; }
  bool keyDown(KeyCode k) const { return keyDown_[KeyIndex(k)]; }
  bool keyUp(KeyCode k) const { return keyUp_[KeyIndex(k)]; }

 private:
  static bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  static std::size_t KeyIndex(KeyCode k) {
    int i = static_cast<int>(k);
    return static_cast<std::size_t>(i > 0 && i < kKeyCount ? i : 0);
  }

  // Each returns false, changing nothing, when the event must wait for the next frame.
  bool Apply(const InputEvent& e);
  bool TouchDown(int id, Vector2 p, bool fromMouse);
  bool TouchMove(int id, Vector2 p);
  bool TouchUp(int id, Vector2 p, bool usePosition, bool cancel);
  bool MouseDown(int button, Vector2 p);
  bool MouseUp(int button, Vector2 p);
  void MouseMove(Vector2 p);
  bool KeyDown(KeyCode k);
  bool KeyUp(KeyCode k);
  bool CancelAll();
  Touch* Active(int fingerId);
  int FreeFingerId() const;
  void DropFinishedTouches();

  std::vector<InputEvent> queue_;
  std::array<Touch, kMaxTouches> touches_{};
  int touchCount_ = 0;
  int primaryFinger_ = -1;  // the touch driving mouse button 0
  int mouseFinger_ = -1;    // the touch made by the mouse
  Vector2 mousePosition_{};
  std::array<bool, kMouseButtons> mouseHeld_{};
  std::array<bool, kMouseButtons> mouseDown_{};
  std::array<bool, kMouseButtons> mouseUp_{};
  std::array<bool, kKeyCount> keyHeld_{};
  std::array<bool, kKeyCount> keyDown_{};
  std::array<bool, kKeyCount> keyUp_{};
  bool touchesSimulateMouse_ = true;
  bool mouseSimulatesTouch_ = false;
};

}  // namespace engine
