#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/E_Ability.h"
#include "game/framework/E_Resource.h"
#include "game/framework/SceneSingletonForSceneObject.h"
#include "game/lobby/StageScrollView.h"

namespace Vellmora {

class AbstractPopup;

// The screen between stages: the episode and stage list, the buttons of the
// boss dungeon, treasure chest, shop, skill and merge screens, a link to
// another of our games, the version line and the options menu. Each Show
// re-checks the three "new" badges, the almost-full mark and the review
// prompt over a few frames, and a stage starts from here.
//
// Screens that are not made yet: a button whose popup has no template shows
// the message popup saying the screen is coming soon instead (never a bare
// popup); the automatic review prompt and episode gift are skipped. Main
// thread only.
class Lobby : public SceneSingletonForSceneObject<Lobby> {
 public:
  static constexpr const char* VERSION_FORMAT = "version:{0}";
  static constexpr const char* REMAIN_TIME_FORMAT = "{0:D2}:{1:D2}";
  // Another game of ours in the phone's store.
  static constexpr const char* CROSS_PROMOTION_PACKAGE = "com.fennrick.tilecanyon";

  // The chest's cool-down as the timer service keeps it (timer
  // GameConfig::TREASE_BOX_TIMER_ID). Each part may be empty; an empty
  // isUse reads "not in use", so the chest button stays shown.
  struct TreasureTimer {
    std::function<bool(int32_t)> isUse;
    std::function<float(int32_t)> remainSeconds;
    std::function<void(int32_t)> unregist;
  };

  // Set in the scene; the scene owns them.
  engine::Ref<engine::Button> buttonBossDungeon;
  engine::Ref<engine::Button> buttonTreasure;
  engine::Ref<engine::Button> buttonShop;
  engine::Ref<engine::Button> buttonSkill;
  engine::Ref<engine::Button> buttonMerge;
  engine::Ref<engine::GameObject> goNewMerge;
  engine::Ref<engine::GameObject> goNewBossDungeon;
  engine::Ref<engine::GameObject> goNewSkill;
  engine::Ref<engine::GameObject> goTreasureRemainTime;
  engine::Ref<engine::Text> textTreasureRemainTime;
  engine::Ref<StageScrollView> stageScollView;
  engine::Ref<engine::GameObject> goInventoryAlmostFull;
  engine::Ref<engine::Text> textVersion;
  engine::Ref<engine::Button> buttonCrossPromotion;

  // Read once per frame while the lobby is shown; point it at the timer service.
  TreasureTimer treasureTimer;

  // Binds the six buttons and writes the version line.
  void VellmoraAwake() override;

  // Activates the screen, shows the currency bar, hides the stage background,
  // starts the badge check, plays the lobby music and reloads the stage list.
  void Show() override;
  // The episode gift first (when it has a template), then Show.
  void ShowWithGift();
  // Also hides the currency bar.
  void Hide() override;
  void StartStageMode(int32_t nStage);
  void ReloadStageScroll();

  void CheckMergeInventory();
  // Also stores the answer in _eAbilityAlmostFull.
  E_Ability GetMergeInventoryFull();
  void CheckBossDungeon();
  bool CheckSkill();

  void OnClickBossDungeon();
  void OnClickTreasure();
  void OnClickShop();
  void OnClickSkill();
  void OnClickMerge();
  void OnClickCrossPromotion();

  // The chest's cool-down text and button, once per frame while shown.
  void Update() override;

  E_Ability eAbilityAlmostFull() const { return _eAbilityAlmostFull; }
  // The badge check routine has run to its end (no lesson stopped it) since the last Show.
  bool badgeCheckDone() const { return _bBadgeCheckDone; }

  // The popup through the popup host when its template exists; otherwise the
  // message popup saying the screen is coming soon, and null.
  static AbstractPopup* ShowPopupOrComingSoon(E_Resource eResource_);
  // The message popup with a text of the string table; logged when the message
  // popup itself has no template.
  static void ShowMessage(int32_t nStringId_);
  // The store page of CROSS_PROMOTION_PACKAGE: "market://details?id=<package>".
  static std::string CrossPromotionURL();
  // A text of the string table in the current language; empty when the tables
  // are not loaded or have no such row.
  static std::string GetLocalString(int32_t nStringId_);

 private:
  engine::Routine CheckRoutine();
  void SetRemainTime(float nRemainSeconds_);

  E_Ability _eAbilityAlmostFull = E_Ability::NONE;
  engine::RoutineHandle _checkRoutine;
  bool _bBadgeCheckDone = false;
  // The cool-down text written last, so a frame only formats when a second has passed.
  int32_t _nShownMinutes = -1;
  int32_t _nShownSeconds = -1;
};

}  // namespace Vellmora
