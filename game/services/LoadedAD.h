#pragma once
#include <cstdint>
#include <memory>

#include "game/services/AdvertService.h"
#include "game/services/AdvertUnit.h"

namespace Vellmora {

// A unit that keeps one advert loaded in the background. The SDK's reports
// come back through the main-thread queue before the unit looks at them, so
// its state is only touched on the main thread.
class LoadedAD : public AdvertUnit, public std::enable_shared_from_this<LoadedAD> {
 public:
  virtual void ResetForAD() { _bLoadingAD = false; }
  bool isLoadingAD() const { return _bLoadingAD; }
  // Forgets the advert on screen (its service stopped answering): whatever it
  // reports later is dropped, and the next show starts a fresh load.
  void Abandon();

 protected:
  // Nothing while a load is outstanding or without an id.
  void Request(AdvertService::E_Kind eKind_);
  virtual void OnEvent(AdvertService::E_Event eEvent_) = 0;

  bool _bLoadingAD = false;

 private:
  uint32_t _nGeneration = 0;
};

}  // namespace Vellmora
