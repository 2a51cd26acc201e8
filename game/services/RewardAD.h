#pragma once
#include <cstdint>
#include <functional>

#include "game/services/LoadedAD.h"

namespace Vellmora {

// A rewarded video. The SDK may report the earned reward and the close in
// either order; the flags combine them so the reward is reported once.
class RewardAD : public LoadedAD {
 public:
  using Callback = std::function<void()>;
  enum E_Callback : uint32_t { NONE = 0, CLOSE = 1, REWARD = 16, BOTH = 17 };

  void SetAdUnitID(const std::string& strAdUnitId_) override;
  // Shows the loaded advert; with none loaded, starts a load and fails at once.
  void ShowAD(Callback onRewarded_, Callback onFailed_, Callback onClosed_);
  // Merges one flag as the SDK's reports do.
  void SetADCallback(E_Callback eCallback_);
  void RequestRewardVideo() { Request(AdvertService::E_Kind::REWARDED); }
  uint32_t eCallback() const { return _eCallback; }

 protected:
  void OnEvent(AdvertService::E_Event eEvent_) override;

 private:
  void OnEarnedReward();
  void OnClosed();

  Callback _onRewarded, _onFailed, _onClosed;
  uint32_t _eCallback = NONE;
};

}  // namespace Vellmora
