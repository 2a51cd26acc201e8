#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/AdvertService.h"

namespace engine {
class GameObject;
}

namespace Vellmora {

// The desktop's stand-in for the advertising SDK: a rewarded advert is a short
// in-game overlay titled as a sample advert that grants its reward when it
// ends; interstitials never fill, so they close at once.
class DesktopAdvertService : public AdvertService {
 public:
  static constexpr float SAMPLE_SECONDS = 2.0f;

  void ShowRewarded(int32_t nPlacement_, Callback onReward_, Callback onNoReward_) override;
  void ShowInterstitial(int32_t nPlacement_, Callback onClose_) override;

  bool isShowing() const { return static_cast<bool>(_goOverlay); }

 private:
  static engine::GameObject* MakeOverlay();
  engine::Routine RewardedRoutine(Callback onReward_);

  engine::Ref<engine::GameObject> _goOverlay;
};

}  // namespace Vellmora
