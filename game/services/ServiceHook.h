#pragma once

namespace Vellmora {

// The one rule for a process-wide service that the host replaces: an outside
// facility (adverts, alert dialogs, analytics) reached through its interface T,
// which derives from ServiceHook<T>. The host (the game's start-up, a test
// fixture) calls T::Set(&service) once the service exists and T::Reset()
// before it goes away; the hook never owns it. T::Current() is null when none
// is set, and every caller has a fallback for that (usually "do nothing").
// Main thread only.
template <typename T>
class ServiceHook {
 public:
  static T* Current() { return s_current; }
  static void Set(T* service) { s_current = service; }
  static void Reset() { s_current = nullptr; }

 protected:
  ServiceHook() = default;
  ~ServiceHook() = default;

 private:
  static inline T* s_current = nullptr;
};

}  // namespace Vellmora
