#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "game/services/ServiceHook.h"

namespace Vellmora {

// The advertising SDK in the roles the game relies on: initialise, load one
// advert per unit id, ask whether it is loaded, show it, and the banner. The
// SDK reports on any thread it likes; AdvertManager brings every report back
// to the main thread. Calls are made on the main thread.
class AdvertService : public ServiceHook<AdvertService> {
 public:
  enum class E_Kind : int32_t { INTERSTITIAL = 0, REWARDED = 1 };
  enum class E_Event : int32_t { LOADED = 0, LOAD_FAILED = 1, SHOW_FAILED = 2, REWARDED = 3, CLOSED = 4 };
  // Any thread.
  using Listener = std::function<void(E_Event)>;
  virtual ~AdvertService() = default;

  // onComplete_ may run on any thread, or never.
  virtual void Initialize(std::function<void()> onComplete_) = 0;
  // Replaces the unit's advert with a new request; the events about it go to listener_.
  virtual void Load(E_Kind eKind_, const std::string& strUnitId_, Listener listener_) = 0;
  virtual bool IsLoaded(const std::string& strUnitId_) const = 0;
  virtual void Show(const std::string& strUnitId_) = 0;
  // position_: 0 top, 1 bottom.
  virtual void ShowBanner(const std::string& strUnitId_, int32_t position_) = 0;
  virtual void HideBanner(const std::string& strUnitId_) = 0;
};

}  // namespace Vellmora
