/*
 * Turns the frame's InputState into calls on behaviours, for UI objects and for world objects with
 * colliders. Process handles touches, then the mouse, then the world. On the UI side each pointer
 * holds a slot from Press through Move to Release: Press stores the objects that take the press
 * and the drag, and later calls go to those stored objects, not to whatever lies under the pointer
 * by then. The world side remembers its target in mouseTarget_. The UI raycaster is one pointer
 * shared by the whole program; without it, UI raycasts find nothing.
 */
#include "engine/input/EventSystem.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/input/UiRaycaster.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

UiRaycaster* g_raycaster = nullptr;

// The handler H of an active and enabled behaviour on the object, if any.
template <typename H>
bool HasHandler(GameObject& go) {
  bool found = false;
  go.ForEachBehaviour(
      [&](Behaviour& b) { found = found || (b.isActiveAndEnabled() && dynamic_cast<H*>(&b)); });
  return found;
}

// The object itself or its nearest ancestor that handles H.
template <typename H>
GameObject* HandlerOwner(GameObject* go) {
  for (; go != nullptr; go = go->parentObject()) {
    if (HasHandler<H>(*go)) return go;
  }
  return nullptr;
}

// Calls f on every active and enabled behaviour of the object that implements H.
template <typename H, typename F>
void Execute(GameObject* go, F&& f) {
  if (go == nullptr) return;
  go->ForEachBehaviour([&](Behaviour& b) {
    if (!b.isActiveAndEnabled()) return;
    if (auto* h = dynamic_cast<H*>(&b)) f(*h);
  });
}

}  // namespace

EventSystem* EventSystem::current() {
  InputSystem* input = InputSystem::current();
  return input != nullptr ? &input->eventSystem() : nullptr;
}

void EventSystem::SetUiRaycaster(UiRaycaster* raycaster) { g_raycaster = raycaster; }
UiRaycaster* EventSystem::uiRaycaster() { return g_raycaster; }

GameObject* EventSystem::RaycastUi(Vector2 screenPoint) {
  return g_raycaster != nullptr ? g_raycaster->RaycastUi(screenPoint) : nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
  EventSystem* es = current();
  if (es == nullptr) return false;
  const InputState& in = es->input_;
  if (in.mouseButton(0) || in.mouseButtonUp(0)) return IsPointerOverGameObject(kMousePointerId);
  return in.touchCount() > 0 && IsPointerOverGameObject(in.touch(0).fingerId());
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  EventSystem* es = current();
  if (es == nullptr) return false;
  const InputState& in = es->input_;
  if (pointerId == kMousePointerId) {
    // The mouse position stays where the last finger lifted: it counts only while pressed.
    return (in.mouseButton(0) || in.mouseButtonUp(0)) && RaycastUi(in.mousePosition()) != nullptr;
  }
  const Touch* t = in.FindTouch(pointerId);
  return t != nullptr && RaycastUi(t->position()) != nullptr;
}

void EventSystem::Reset() {
  for (Pointer& p : pointers_) p = Pointer{};
  mouseTarget_.reset();
}

void EventSystem::Process() {
  // Decided before any UI handler runs: a click that closes a panel must not fall through to the world.
  const bool pressOverUi = input_.mouseButtonDown(0) && RaycastUi(input_.mousePosition()) != nullptr;
  ProcessTouches();
  ProcessMouse();
  ProcessWorld(pressOverUi);
}

// Finds the active slot of pointerId or, with create, blanks the first inactive one and gives it
// the id. A new slot stays inactive until Press. The result is null when no slot matches and none
// can be taken. The 11 slots hold InputState's 10 touches plus the mouse.
EventSystem::Pointer* EventSystem::Slot(int pointerId, bool create) {
  Pointer* free = nullptr;
  for (Pointer& p : pointers_) {
    if (p.active && p.data.pointerId() == pointerId) return &p;
    if (!p.active && free == nullptr) free = &p;
  }
  if (!create || free == nullptr) return nullptr;
  *free = Pointer{};
  free->data.set_pointerId(pointerId);
  return free;
}

void EventSystem::ProcessTouches() {
  // A pointer whose finger vanished without an end (input cleared) is cancelled.
  for (Pointer& p : pointers_) {
    // Ids from 0 up are fingers; the mouse pointer, -1, has no touch to look up and must not be
    // cancelled here.
    if (p.active && p.data.pointerId() >= 0 && input_.FindTouch(p.data.pointerId()) == nullptr) {
      Release(p, p.data.position(), true);
    }
  }
  for (int i = 0; i < input_.touchCount(); ++i) {
    const Touch t = input_.touch(i);
    Pointer* p = Slot(t.fingerId(), t.phase() == TouchPhase::Began);
    if (p == nullptr) continue;
    switch (t.phase()) {
      case TouchPhase::Began:
        // A finger that begins again while its old press is still open has that press cancelled
        // first, so the old target still gets its OnPointerUp.
        if (p->active) Release(*p, p->data.position(), true);
        Press(*p, t.position());
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        Move(*p, t.position());
        break;
      case TouchPhase::Ended:
        Release(*p, t.position(), false);
        break;
      case TouchPhase::Canceled:
        Release(*p, t.position(), true);
        break;
    }
  }
}

void EventSystem::ProcessMouse() {
  // With fingers down the mouse button only mirrors the first finger.
  if (input_.touchCount() > 0) return;
  const Vector2 pos = input_.mousePosition();
  if (input_.mouseButtonDown(0)) {
    if (Pointer* p = Slot(kMousePointerId, true)) Press(*p, pos);
  } else if (Pointer* p = Slot(kMousePointerId, false)) {
    // The second test catches a release whose mouseButtonUp frame was skipped above because
    // fingers were down, or a held button wiped by InputState::Clear.
    if (input_.mouseButtonUp(0) || !input_.mouseButton(0)) {
      Release(*p, pos, false);
    } else {
      Move(*p, pos);
    }
  }
}

void EventSystem::Press(Pointer& p, Vector2 position) {
  PointerEventData& d = p.data;
  const int id = d.pointerId();
  p.active = true;
  d = PointerEventData{};
  d.set_pointerId(id);
  d.set_position(position);
  d.set_pressPosition(position);
  d.set_eligibleForClick(true);
  Ref<GameObject> hit = RaycastUi(position);
  d.set_pointerCurrentRaycast(hit.get());
  d.set_rawPointerPress(hit.get());
  GameObject* down = HandlerOwner<IPointerDownHandler>(hit.get());
  Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // Falls back to the nearest click handler, so an object can be clicked even if nothing up its
  // hierarchy handles OnPointerDown. OnPointerDown has already run by now, before the press and
  // drag targets are set.
  d.set_pointerPress(down != nullptr ? down : HandlerOwner<IPointerClickHandler>(hit.get()));
  d.set_pointerDrag(HandlerOwner<IDragHandler>(hit.get()));
}

void EventSystem::Move(Pointer& p, Vector2 position) {
  PointerEventData& d = p.data;
  const Vector2 delta = position - d.position();
  d.set_delta(delta);
  d.set_position(position);
  if (delta.sqrMagnitude() == 0.0f || d.pointerDrag() == nullptr) return;
  // Distance counts from the press point, not from the last frame, so slow movement adds up. With
  // a threshold of 10, a press at (100, 100) starts to drag at (106, 108), since the square root
  // of 36 + 64 is 10.
  if (!d.dragging() && (position - d.pressPosition()).magnitude() >= static_cast<float>(dragThreshold_)) {
    Execute<IBeginDragHandler>(d.pointerDrag(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.set_dragging(true);
  }
  if (!d.dragging()) return;
  GameObject* press = d.pointerPress();
  // The pressed object is let go as soon as another object takes the drag. Clearing pointerPress
  // keeps Release from sending it a second OnPointerUp. When both are the same object, the click
  // stays possible.
  if (press != nullptr && press != d.pointerDrag()) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.set_eligibleForClick(false);
    d.set_pointerPress(nullptr);
  }
  Execute<IDragHandler>(d.pointerDrag(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p, Vector2 position, bool canceled) {
  PointerEventData& d = p.data;
  // Movement up to the release point is delivered first, so this call may still begin a drag or
  // send a last OnDrag before OnPointerUp.
  Move(p, position);
  Ref<GameObject> over = RaycastUi(position);
  d.set_pointerCurrentRaycast(over.get());
  Execute<IPointerUpHandler>(d.pointerPress(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* press = d.pointerPress();
  // A cancelled pointer still sends OnPointerUp and, if dragging, OnEndDrag; only the click is
  // withheld. The pressed object must itself be the nearest click handler under the release point,
  // so lifting elsewhere does not click it.
  if (!canceled && press != nullptr && d.eligibleForClick() &&
      press == HandlerOwner<IPointerClickHandler>(over.get())) {
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.dragging()) Execute<IEndDragHandler>(d.pointerDrag(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  const int id = d.pointerId();
  p.active = false;
  d = PointerEventData{};
  d.set_pointerId(id);
}

Collider2D* EventSystem::PickCollider(Vector2 screenPoint) {
  Camera* camera = Camera::main();
  if (camera == nullptr || PhysicsWorld::current() == nullptr) return nullptr;
  Vector3 p = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
  // Layers the camera does not draw cannot be picked, and clearing one more bit also leaves out
  // the ignore-raycast layer.
  auto mask = static_cast<int>(camera->cullingMask() & ~(1u << Physics2D::IgnoreRaycastLayer));
  return Physics2D::OverlapPoint({p.x, p.y}, mask);
}

void EventSystem::ProcessWorld(bool pressOverUi) {
  if (input_.mouseButtonDown(0)) {
    mouseTarget_.reset();
    Collider2D* hit = pressOverUi ? nullptr : PickCollider(input_.mousePosition());
    if (hit != nullptr) {
      mouseTarget_ = hit->gameObject();
      hit->gameObject()->ForEachBehaviour([](Behaviour& b) { b.OnMouseDown(); });
    }
    return;
  }
  GameObject* target = mouseTarget_.get();
  if (target == nullptr) return;
  if (input_.mouseButton(0)) {
    target->ForEachBehaviour([](Behaviour& b) { b.OnMouseDrag(); });
  } else {
    // Cleared before the calls, so mouseTarget() is already null while OnMouseUp runs.
    mouseTarget_.reset();
    target->ForEachBehaviour([](Behaviour& b) { b.OnMouseUp(); });
  }
}

}  // namespace engine
