#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/AdvertManager.h"
#include "game/framework/E_Ability.h"
#include "game/ui/AnimatorPopup.h"

namespace Vellmora {

// The lobby's treasure chest: after a rewarded advert the chest shakes, opens
// and pays coins, jewels and level-1 merge objects; then it is locked for a
// cool-down (timer TREASURE_TIMER_ID of the timer service) that the lobby
// shows instead of its button. While a merge board is almost full the chest
// cannot be opened: the popup offers that board instead. The back key is
// ignored from the advert's reward until the chest has opened.
class PopupTreasure : public AnimatorPopup {
 public:
  static constexpr int32_t TREASURE_AD_PLACEMENT = AdvertManager::REWARD_TREASURE;
  static constexpr int32_t SHAKE_COUNT = 9999;
  static constexpr float SHAKE_RANGE = 7.0f;
  static constexpr float BOX_SHRINK_SECONDS = 1.0f;
  static constexpr float BOX_RETURN_SECONDS = 0.1f;
  static constexpr float OBJECT_MOVE_SECONDS = 0.5f;
  static constexpr float OBJECT_DELAY_SECONDS = 0.1f;
  static constexpr const char* COUNT_FORMAT = "{0}";

  // What one opening pays, drawn in this order: coins, jewels, the number of
  // merge objects, then one ability per object.
  struct Draw {
    int32_t coin = 0;
    int32_t jewel = 0;
    int32_t mergeObjects[4] = {0, 0, 0, 0};  // per E_Ability
  };

  // Set in the scene.
  engine::Ref<engine::Button> buttonX, buttonOpen, buttonInventory, buttonClose;
  engine::Ref<engine::Transform> transTreasureBox, transCoin, transJewel;
  engine::Ref<engine::Image> imageTreasureBox;
  engine::Sprite spriteBoxClose, spriteBoxOpen;
  engine::Ref<engine::Text> textAcquirePower, textAcquireSpeed, textAcquireRateOfFire, textAcquireHP;
  engine::Ref<engine::Text> textCoin, textJewel;
  engine::Ref<engine::GameObject> goAcquire, goSunlight, goParticle, goParticleReady;
  std::vector<engine::Ref<engine::Transform>> arrTransformForTween;
  engine::Ref<engine::GameObject> goInventoryAlmostFull;

  void VellmoraAwake() override;
  void Show() override;
  void Hide() override;
  void AndroidBackButton() override;

  void OnClickOpen();
  void OnClickInventory();
  void OnClickClose();
  // The advert's reward: the chest shakes, then opens.
  void OnRewarded();
  void OnShakeBox();

  // The chest's contents from the engine's random source and the balancing.
  static Draw DrawReward();

  E_Ability eAbility() const { return _eAbility; }
  bool isPrevent() const { return _bPrevent; }
  const Draw& lastDraw() const { return _draw; }

 private:
  void FlyRewardWidgets();
  void PayReward();

  std::vector<engine::Vector2> _listOriginalPositionForTween;
  E_Ability _eAbility = E_Ability::NONE;
  bool _bPrevent = false;
  Draw _draw;
};

}  // namespace Vellmora
