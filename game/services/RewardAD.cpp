/*
 * Shows a rewarded video and pays once both the reward and the close have been reported, in
 * whichever order they come. Both reports set bits in one flag word, and the second to arrive
 * triggers the payment and clears the word. A close also starts the next load.
 */
#include "game/services/RewardAD.h"

namespace Vellmora {

void RewardAD::SetAdUnitID(const std::string& strAdUnitId_) {
  _eCallback = NONE;
  LoadedAD::SetAdUnitID(strAdUnitId_);
  RequestRewardVideo();
}

void RewardAD::ShowAD(Callback onRewarded_, Callback onFailed_, Callback onClosed_) {
  _onRewarded = std::move(onRewarded_);
  _onFailed = std::move(onFailed_);
  _onClosed = std::move(onClosed_);
  // A close left over from an advert closed early must not pay this one.
  _eCallback = NONE;
  AdvertService* sdk = AdvertService::Current();
  if (sdk != nullptr && sdk->IsLoaded(_strAdUnitId)) {
    sdk->Show(_strAdUnitId);
    return;
  }
  RequestRewardVideo();
  if (_onFailed) _onFailed();
}

void RewardAD::SetADCallback(E_Callback eCallback_) {
  // With BOTH on a cleared word, the reward leaves 16, then the close finds that bit and pays.
  if (eCallback_ & REWARD) OnEarnedReward();
  if (eCallback_ & CLOSE) OnClosed();
}

void RewardAD::OnEarnedReward() {
  _eCallback |= REWARD;
  // True only when the close came first: 1 | 16 = 17. A repeated reward before the close stays at
  // 16 and pays nothing.
  if (_eCallback == BOTH) {
    _eCallback = NONE;
    if (_onRewarded) _onRewarded();
  }
}

void RewardAD::OnClosed() {
  ResetForAD();
  // Without an earlier reward, CLOSE stays set so that a late reward can still pay.
  const uint32_t old = _eCallback;
  _eCallback |= CLOSE;
  if (old & REWARD) {
    _eCallback = NONE;
    if (_onRewarded) _onRewarded();
  }
  RequestRewardVideo();
  if (_onClosed) _onClosed();
}

void RewardAD::OnEvent(AdvertService::E_Event eEvent_) {
  using E = AdvertService::E_Event;
  switch (eEvent_) {
    case E::LOADED:
    case E::LOAD_FAILED:
      ResetForAD();
      break;
    case E::SHOW_FAILED:
      ResetForAD();
      if (_onFailed) _onFailed();
      break;
    case E::REWARDED:
      OnEarnedReward();
      break;
    case E::CLOSED:
      OnClosed();
      break;
  }
}

}  // namespace Vellmora
