#pragma once
#include <cstdint>
#include <functional>

#include "game/services/ServiceHook.h"

namespace Vellmora {

// The advertising SDK as the game's popups use it: rewarded and interstitial
// adverts by placement. Callbacks arrive on the main thread, each once; a
// rewarded advert ends in exactly one of onReward_ or onNoReward_ (closed early,
// no fill, failure). Without a service set, rewarded adverts never reward and
// interstitials end at once.
class AdvertService : public ServiceHook<AdvertService> {
 public:
  using Callback = std::function<void()>;
  virtual ~AdvertService() = default;

  virtual void ShowRewarded(int32_t nPlacement_, Callback onReward_, Callback onNoReward_) = 0;
  // onClose_ runs when the advert closes or fails to show.
  virtual void ShowInterstitial(int32_t nPlacement_, Callback onClose_) = 0;

  static void Rewarded(int32_t nPlacement_, Callback onReward_, Callback onNoReward_) {
    if (AdvertService* s = Current()) {
      s->ShowRewarded(nPlacement_, std::move(onReward_), std::move(onNoReward_));
    } else if (onNoReward_) {
      onNoReward_();
    }
  }
  static void Interstitial(int32_t nPlacement_, Callback onClose_) {
    if (AdvertService* s = Current()) {
      s->ShowInterstitial(nPlacement_, std::move(onClose_));
    } else if (onClose_) {
      onClose_();
    }
  }
};

}  // namespace Vellmora
