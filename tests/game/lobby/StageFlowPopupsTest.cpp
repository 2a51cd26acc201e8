/*
 * Drives a stage from its start through pause, failure and clear, and checks which popup is up,
 * what state the game is in and what was stored. SetUp fills the resource slots with stripped-down
 * popups, which the tests look up through popups() and press directly. Frames() moves time on, and
 * several checks fall on purpose between a press and the end of its effect. Adverts go to a fake
 * whose onShow list scripts the outcome and whose shown list records the units asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/EngineThread.h"
#include "game/framework/ResourceManager.h"
#include "game/lobby/PopupDungeonGameFail.h"
#include "game/lobby/PopupGameClear.h"
#include "game/lobby/PopupGameClearPreview.h"
#include "game/lobby/PopupGameFail.h"
#include "game/lobby/PopupGamePause.h"
#include "game/lobby/PopupGameReady.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/services/AdvertManager.h"
#include "game/services/AdvertService.h"
#include "game/services/support/FakeAdvertSdk.h"
#include "game/stage/StageFixture.h"

namespace {

using namespace Vellmora;
using S = Game::E_State;

// Makes the simplest popup: a root with just the component T. The root is switched off before the
// component goes on, so the popup starts out hidden.
template <typename T>
engine::Template Bare() {
  return [](engine::GameObject& root) {
    root.SetActive(false);
    root.AddComponent<T>();
  };
}

// Like Bare, plus the one child the tests read: the advert button's group, whose alpha and
// interactable flag tell whether the advert continue is still on offer.
engine::Template FailTemplate() {
  return [](engine::GameObject& root) {
    root.SetActive(false);
    auto* p = root.AddComponent<PopupGameFail>();
    p->groupContinueAD =
        engine::GameObject::Create("ContinueAD", root.transform())->AddComponent<engine::CanvasGroup>();
  };
}

// Gives the clear popup its chest, acquire and coin objects; the tests read goAcquire to see that
// the chest has opened.
engine::Template ClearTemplate() {
  return [](engine::GameObject& root) {
    root.SetActive(false);
    auto* p = root.AddComponent<PopupGameClear>();
    p->transTreasureBox = engine::GameObject::Create("Chest", root.transform())->transform();
    p->goAcquire = engine::GameObject::Create("Acquire", root.transform());
    p->transCoin = engine::GameObject::Create("Coin", root.transform())->transform();
  };
}

class StageFlowPopupsTest : public gametest::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // Slots are indexed by the value of E_Resource, so the array must be sized before they are
    // filled. Those left out stay empty, and the test with too few coins relies on that for
    // PopupGoodsLack.
    auto& slots = ResourceManager::Instance()->arrResouce;
    slots.resize(22);
    slots[static_cast<int>(E_Resource::PopupGameReady)] = Bare<PopupGameReady>();
    slots[static_cast<int>(E_Resource::PopupGameClearPreview)] = Bare<PopupGameClearPreview>();
    slots[static_cast<int>(E_Resource::PopupGamePause)] = Bare<PopupGamePause>();
    slots[static_cast<int>(E_Resource::PopupDungeonGameFail)] = Bare<PopupDungeonGameFail>();
    slots[static_cast<int>(E_Resource::PopupGameFail)] = FailTemplate();
    slots[static_cast<int>(E_Resource::PopupGameClear)] = ClearTemplate();
    engine::GameObject::Create("TopGoods")->AddComponent<TopGoodsUI>();
    engine::GameObject::Create("EngineThread")->AddComponent<EngineThread>();
    AdvertService::Set(&adverts);
  }
  void TearDown() override {
    // The service was given the address of a member of this fixture, so it is reset here, while
    // adverts still exists.
    AdvertService::Reset();
    StageFixture::TearDown();
  }
  // Past the ready popup's show, banner and hide.
  void Play(int stage) {
    StartNormal(stage);
    Frames(3);
    // The frames have to outlast the ready popup, or a test would pause or fail a stage that has
    // not begun. A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_EQ(game->eState(), S::PLAYING);
  }
  // Stands in for the back key: it goes to the popup on top, and only if that popup accepts it. A
  // refused key is dropped, which the check on the closed chest depends on.
  void Back() {
    AbstractPopup* top = popups()->currentPopup();
    ASSERT_NE(top, nullptr);
    if (top->isApplyAndroidBackButton()) top->AndroidBackButton();
  }
  // Fails the stage and hands back its popup. For normal stages only: a boss failure opens
  // PopupDungeonGameFail instead.
  PopupGameFail* Fail() {
    game->FailStage();
    return popups()->Get<PopupGameFail>(E_Resource::PopupGameFail);
  }

  gametest::FakeAdvertSdk adverts;
};

TEST_F(StageFlowPopupsTest, ReadyPopupStartsPlayWhenItsBannerEndsAndIgnoresTheBackKey) {
  StartNormal(4);
  EXPECT_TRUE(Shown(E_Resource::PopupGameReady));
  EXPECT_FALSE(popups()->currentPopup()->isApplyAndroidBackButton());
  EXPECT_EQ(game->eState(), S::READY);
  Frames(3);
  EXPECT_FALSE(Shown(E_Resource::PopupGameReady));
  EXPECT_EQ(game->eState(), S::PLAYING);
}

TEST_F(StageFlowPopupsTest, BackKeyOnPauseResumes) {
  Play(4);
  game->Pause();
  popups()->Show(E_Resource::PopupGamePause);
  Back();
  EXPECT_EQ(game->eState(), S::PAUSE);  // during the hide
  Frames(2);
  EXPECT_EQ(game->eState(), S::PLAYING);
  EXPECT_FALSE(Shown(E_Resource::PopupGamePause));
}

TEST_F(StageFlowPopupsTest, TogglingAutoSkillTwiceLogsOneEventWithTheFinalState) {
  Play(4);
  game->Pause();
  auto* pause = popups()->Show<PopupGamePause>(E_Resource::PopupGamePause);
  // Two toggles lead back to where it began, so the value read here is also the final one.
  const bool before = PopupGamePause::IsAutoSkill();
  pause->OnClickAutoSkill();
  pause->OnClickAutoSkill();
  pause->OnClick(PopupDungeonGameFail::E_Type::RESUME);
  Frames(2);
  ASSERT_EQ(analytics_.events.size(), 1u);
  EXPECT_EQ(analytics_.events[0].parameterValue, before ? "auto_O" : "auto_X");
}

TEST_F(StageFlowPopupsTest, BackKeyOnNormalFailureGoesHomeAndOnBossFailureRetries) {
  Play(4);
  Fail();
  Back();
  Frames(2);
  EXPECT_FALSE(game->IsShow());

  game->Show();
  StartBoss(1);
  Frames(3);
  ASSERT_EQ(game->eState(), S::PLAYING);
  game->FailStage();
  ASSERT_TRUE(Shown(E_Resource::PopupDungeonGameFail));
  Back();
  // One frame only: the retry brings up the ready popup, which three frames would already carry
  // past.
  Frames(1);
  EXPECT_TRUE(Shown(E_Resource::PopupGameReady));
  EXPECT_EQ(game->eState(), S::READY);
}

TEST_F(StageFlowPopupsTest, CoinContinueTakesThePriceAndContinuesPlay) {
  Play(4);
  UserInfoManager::Instance().set_coin(gm->continueCoin + 7);
  const float fullHP = ui->hp();
  // HP has to be lost first, or the check for full HP after the continue would pass without any
  // refill.
  ui->DecreaseHP();
  ASSERT_LT(ui->hp(), fullHP);
  PopupGameFail* fail = Fail();
  ASSERT_NE(fail, nullptr);
  EXPECT_EQ(TopGoodsUI::Instance()->listPopupRequested().size(), 1u);
  fail->OnClickResume();
  EXPECT_EQ(UserInfoManager::Instance().coin(), 7);
  Frames(2);
  EXPECT_FALSE(Shown(E_Resource::PopupGameFail));
  EXPECT_EQ(game->eState(), S::CONTINUE);
  EXPECT_FLOAT_EQ(ui->hp(), fullHP);
  EXPECT_TRUE(TopGoodsUI::Instance()->listPopupRequested().empty());
  // At 60 frames a second 0.6 s is 36 frames, so the checks after 33 and after 37 frames lie on
  // either side of the end.
  Frames(33);  // the field is pushed back for 0.6 s, then play goes on
  EXPECT_EQ(game->eState(), S::CONTINUE);
  Frames(4);
  EXPECT_EQ(game->eState(), S::PLAYING);
}

TEST_F(StageFlowPopupsTest, TooFewCoinsKeepTheFailureAndOpenNoScreenThatIsNotBuilt) {
  Play(4);
  UserInfoManager::Instance().set_coin(gm->continueCoin - 1);
  Fail()->OnClickResume();
  Frames(2);
  // Without the goods-lack template (none here): no invisible popup takes its place.
  EXPECT_FALSE(Shown(E_Resource::PopupGoodsLack));
  EXPECT_TRUE(Shown(E_Resource::PopupGameFail));
  EXPECT_EQ(UserInfoManager::Instance().coin(), gm->continueCoin - 1);
  EXPECT_EQ(game->eState(), S::FAIL);
}

TEST_F(StageFlowPopupsTest, AdvertContinueWorksOncePerAttempt) {
  Play(4);
  PopupGameFail* fail = Fail();
  EXPECT_FLOAT_EQ(fail->groupContinueAD->alpha(), 1.0f);
  adverts.onShow = {AdvertService::E_Event::CLOSED};  // closed early
  fail->OnClickContinueAD();
  Frames(12);  // the main-thread queue runs one report a frame
  EXPECT_TRUE(Shown(E_Resource::PopupGameFail));
  adverts.onShow = {AdvertService::E_Event::REWARDED, AdvertService::E_Event::CLOSED};
  fail->OnClickContinueAD();
  const std::string unit = AdvertManager::Instance().GetRewardAdUnitID(AdvertManager::REWARD_CONTINUE);
  EXPECT_EQ(adverts.shown, (std::vector<std::string>{unit, unit}));
  Frames(12);
  EXPECT_FALSE(Shown(E_Resource::PopupGameFail));
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::CONTINUE_AD, 0), 1);
  // Back to PLAYING by hand, skipping the push-back, so the second failure falls in the same
  // attempt. The stored flag of 1 then dims the button to 0.3 and blocks it.
  game->set_eState(S::PLAYING);
  Fail();
  EXPECT_FLOAT_EQ(fail->groupContinueAD->alpha(), 0.3f);
  EXPECT_FALSE(fail->groupContinueAD->interactable());
}

TEST_F(StageFlowPopupsTest, ClearStoresTheCoinsAtTakeOffShowsThemOnArrivalAndAdvancesTheFrontierStage) {
  UserInfoManager::Instance().set_currentStage(4);
  UserInfoManager::Instance().set_coin(100);
  Play(4);
  game->ClearStage(0.5f);
  Frames(33);  // the preview, then the clear popup
  ASSERT_TRUE(Shown(E_Resource::PopupGameClear));
  auto* clear = popups()->Get<PopupGameClear>(E_Resource::PopupGameClear);
  const int reward = clear->rewardCoin();
  EXPECT_EQ(reward, gm->clearDefaultCoin + gm->GetBrickCount() * gm->clearCoinPerBrick);
  // With a reward of 0 the bar could not lag behind the purse, so the comparison further down
  // needs a positive one.
  EXPECT_GT(reward, 0);
  EXPECT_EQ(UserInfoManager::Instance().currentStage(), 5);
  Back();  // chest still closed: ignored
  EXPECT_TRUE(Shown(E_Resource::PopupGameClear));
  Frames(62);  // the chest opens and the coins take off
  EXPECT_TRUE(clear->goAcquire->activeSelf());
  TopGoodsUI* bar = TopGoodsUI::Instance();
  // The whole reward is stored at take-off while the bar still leaves out the coins in flight; 120
  // frames later both agree.
  EXPECT_EQ(UserInfoManager::Instance().coin(), 100 + reward);
  EXPECT_LT(bar->Shown(TopGoodsUI::E_Goods::COIN), 100 + reward);
  Frames(120);
  EXPECT_EQ(UserInfoManager::Instance().coin(), 100 + reward);
  EXPECT_EQ(bar->Shown(TopGoodsUI::E_Goods::COIN), 100 + reward);
  Back();
  EXPECT_FALSE(Shown(E_Resource::PopupGameClear));
  EXPECT_FALSE(game->IsShow());
}

TEST_F(StageFlowPopupsTest, EachAdvertButtonAsksForItsOwnPlacement) {
  Play(4);
  Fail()->OnClickContinueAD();
  EXPECT_EQ(adverts.shown.back(),
            AdvertManager::Instance().GetRewardAdUnitID(AdvertManager::REWARD_CONTINUE));
  Frames(12);
  game->set_eState(S::PLAYING);
  game->ClearStage(0.5f);
  Frames(33);
  ASSERT_TRUE(Shown(E_Resource::PopupGameClear));
  auto* clear = popups()->Get<PopupGameClear>(E_Resource::PopupGameClear);
  clear->OnClickCoinAD();
  EXPECT_EQ(adverts.shown.back(),
            AdvertManager::Instance().GetRewardAdUnitID(AdvertManager::REWARD_DOUBLE_COIN));
  EXPECT_EQ(adverts.shown.size(), 2u);
}

TEST_F(StageFlowPopupsTest, ReplayingAnEarlierStagePaysButDoesNotAdvance) {
  UserInfoManager::Instance().set_currentStage(9);
  Play(4);
  game->ClearStage(0.5f);
  Frames(33);
  ASSERT_TRUE(Shown(E_Resource::PopupGameClear));
  // Stage 4 lies behind current stage 9, so the clear leaves progress alone. In the frontier test
  // the two are equal, and 4 becomes 5.
  EXPECT_EQ(UserInfoManager::Instance().currentStage(), 9);
  EXPECT_FALSE(popups()->Get<PopupGameClear>(E_Resource::PopupGameClear)->isCompleteEpisode());
}

}  // namespace
