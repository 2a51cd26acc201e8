#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/LocalizationText.h"
#include "game/ui/AbstractPopup.h"

namespace Vellmora {

// The reward of a cleared stage: the chest shakes, opens and its rewards fly
// out; the merge objects won are added at once, the coins or jewels fly to the
// currency bar. Closing it may show an interstitial, then goes back to the lobby.
// The back key acts only once the rewards are revealed.
class PopupGameClear : public AbstractPopup {
 public:
  static constexpr float OBJECT_MOVE_SECONDS = 0.5f;
  static constexpr float OBJECT_DELAY_SECONDS = 0.1f;
  static constexpr float BOX_SHRINK_SECONDS = 1.0f;
  static constexpr float BOX_RETURN_SECONDS = 0.1f;
  static constexpr int32_t COIN_AD_PLACEMENT = 2;
  static constexpr int32_t BOSS_INTERSTITIAL_PLACEMENT = 0;

  // Set in the scene.
  engine::Ref<engine::Transform> transTreasureBox, transCoin, transJewel;
  engine::Ref<engine::Image> imageTreasureBox;
  engine::Sprite spriteBoxClose, spriteBoxOpen;
  engine::Ref<engine::GameObject> goStageNormal, goStageBoss;
  engine::Ref<engine::Text> textStage;
  engine::Ref<engine::Text> textAcquirePower, textAcquireSpeed, textAcquireRateOfFire, textAcquireHP;
  engine::Ref<engine::Text> textCoin, textJewel;
  engine::Ref<engine::Button> buttonCoinAD, buttonClose, buttonShare;
  engine::Ref<engine::GameObject> goAcquire, goSunlight, goParticle, goParticleReady;
  std::vector<engine::Ref<engine::Transform>> arrTransformForTween;
  engine::Ref<engine::GameObject> goCoin, goJewel, goCoinAD;
  engine::Ref<LocalizationText> textComplete;

  void VellmoraAwake() override;
  void Show() override;
  void Hide() override;
  void AndroidBackButton() override;
  void OnShakeBox();
  void OnClickCoinAD();
  void OnClickShare();
  void OnClickClose();

  int32_t rewardCoin() const { return _nRewardCoin; }
  bool isCompleteEpisode() const { return _bCompleteEpisode; }
  bool isWatchedRewardAD() const { return _bWatchedRewardAD; }

 private:
  static bool IsBossDungeon();
  void SetStageIcon();
  void AddMergeObjects();
  void SetReward();
  void ShakeBox();
  void FlyRewardWidgets();
  engine::Routine TutorialRoutine(float nSeconds_);
  void Finish();

  std::vector<engine::Vector2> _listOriginalPositionForTween;
  int32_t _nRewardCoin = 0;
  int32_t _nPlayStage = 0;
  bool _bWatchedRewardAD = false;
  bool _bCompleteEpisode = false;
};

}  // namespace Vellmora
