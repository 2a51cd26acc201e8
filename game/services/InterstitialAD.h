#pragma once
#include <functional>

#include "game/services/LoadedAD.h"

namespace Vellmora {

// The full-screen advert after some stage clears.
class InterstitialAD : public LoadedAD {
 public:
  using Callback = std::function<void()>;

  void SetAdUnitID(const std::string& strAdUnitId_) override;
  // Shows the loaded advert; with none loaded, starts a load and fails at once.
  void ShowAD(Callback onFailed_, Callback onClosed_);
  void RequestInterstitial() { Request(AdvertService::E_Kind::INTERSTITIAL); }

 protected:
  void OnEvent(AdvertService::E_Event eEvent_) override;

 private:
  Callback _onFailed, _onClosed;
};

}  // namespace Vellmora
