#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider2D;
struct Collision2D;

// A component with an enabled flag and the lifecycle hooks. Hooks are virtual
// with empty defaults; the runtime only dispatches the per-frame hooks that a
// class overrides (detected when the component is added).
//
// Contract: Awake runs once, when the object is first active in the hierarchy.
// OnEnable/OnDisable follow every change of (enabled && activeInHierarchy).
// Start runs once, before the first FixedUpdate or Update. A behaviour enabled
// during or after a frame's Update pass gets its per-frame hooks from the next
// frame. Routines start only on an enabled behaviour of an active object and
// stop for good when it is disabled, deactivated or destroyed.
// Adding or destroying objects and components from inside any hook is allowed.
class Behaviour : public Component {
 public:
  enum HookMask : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Runs the routine at once up to its first wait; it then belongs to this
  // behaviour. A routine that runs another behaviour's member also ends when
  // that behaviour is destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Physics and pointer messages reach every behaviour on the object, enabled or not.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnMouseDown() {}
  // Every frame after OnMouseDown while the pointer stays pressed.
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}

 protected:
  Behaviour() = default;

 private:
  friend class Runtime;
  friend class GameObject;
  friend class RoutineScheduler;

  // Live, enabled and on an object active in the hierarchy: what running_ follows once awoken.
  bool ShouldRun() const;

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;  // OnEnable has run and OnDisable not yet
  bool startQueued_ = false;
  std::uint8_t hooks_ = 0;
  std::int32_t listIndex_ = -1;               // slot in the runtime's live list while running_
  std::int32_t hookIndex_[3] = {-1, -1, -1};  // slots in the runtime's per-hook lists
  std::int32_t routineHead_ = -1;             // first routine task hosted here
  std::int64_t firstHookFrame_ = 0;           // per-frame hooks wait until this frame
};

}  // namespace engine
