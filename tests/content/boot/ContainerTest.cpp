/*
 * Boots the whole game from its root scene and checks how the container runs start-up, the back
 * key and a restart. Start-up is judged by the list of steps the container records, the rest by
 * popups, game state and scene objects. Much of this takes several frames, so the tests step the
 * game with Until before they look. Singletons are looked up anew or held in Refs where a restart
 * may destroy them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/boot/ContainerScene.h"
#include "content/stage/GameFlowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/framework/Container.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/TutorialManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertService.h"
#include "game/stage/Game.h"
#include "game/ui/HighlightManager.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"
#include "platform/DesktopAdvertService.h"

namespace {

using namespace Vellmora;
using stagetest::StageSession;
using S = Game::E_State;

// The whole game from its root scene, headless, on a fresh data folder.
class ContainerTest : public stagetest::GameFlowFixture {
 protected:
  ContainerTest() : GameFlowFixture(99, false) {}

  static Container* container() { return Container::singletonInstance(); }
  // PopupCommon can carry different button sets, so being shown is not enough. It counts as the
  // quit question only with the cancel and OK pair.
  bool QuitQuestionShown() const {
    auto* common = popups()->Get<PopupCommon>(E_Resource::PopupCommon);
    return popups()->IsShow(E_Resource::PopupCommon) &&
           common->eButtonCurrent() == PopupCommon::E_Button::CANCEL_OK;
  }
  // A stage that does not reach PLAYING ends only this helper. The failure is recorded, but the
  // calling test carries on.
  void PlayStage(int32_t stage) {
    session_->StartNormal(stage);
    ASSERT_TRUE(Until([&] { return game()->eState() == S::PLAYING; })) << "stage " << stage;
  }
};

TEST_F(ContainerTest, StartsUpInItsOrderAndOpensOnTheLobby) {
  const std::vector<std::string> expected = {"SetUID",
                                             "AdvertManager.Initialize",
                                             "VellmoraSDK.Initialize",
                                             "tables loaded",
                                             "UserInfoManager.LoadLocalData",
                                             "TimerManager.SetInterval(1)",
                                             "SoundManager.Initialize",
                                             "SkillManager.Initialize",
                                             "TopGoodsUI.Initialize",
                                             "Lobby.Show",
                                             "Game.Hide",
                                             "AnalyticsManager.Initialize"};
  // A copy, because it is cut to the length of the expected list below. Only the first twelve
  // steps have a fixed order here; later ones, such as the removal of the start-up screen, are
  // searched for in the full list.
  std::vector<std::string> steps = container()->startupSteps();
  ASSERT_GE(steps.size(), expected.size());
  steps.resize(expected.size());
  EXPECT_EQ(steps, expected);
  EXPECT_TRUE(Lobby::Instance()->IsShowInHierachy());
  EXPECT_FALSE(game()->IsShow());
  // The start-up screen went 0.2 s after the lobby showed, whatever analytics did.
  EXPECT_FALSE(container()->goInitScreen);
  const auto& all = container()->startupSteps();
  EXPECT_NE(std::find(all.begin(), all.end(), "init screen removed"), all.end());
  // The first lesson is checked once, by the analytics answer or without it.
  Frames(10);
  const auto& after = container()->startupSteps();
  // Counts over the whole list after ten more frames, so a second check made by a late analytics
  // answer would show up as 2.
  EXPECT_EQ(std::count(after.begin(), after.end(), "TutorialManager.Check(PLAY_CLICK)"), 1);
}

// Asks twice in one session. Cancel must close the popup without a quit request, and the question
// must then come up again so that OK can send one.
TEST_F(ContainerTest, BackKeyInTheLobbyAsksWhetherToQuit) {
  Until([&] { return !container()->goInitScreen; });
  Back();
  ASSERT_TRUE(QuitQuestionShown());
  auto* common = popups()->Get<PopupCommon>(E_Resource::PopupCommon);
  Until([&] { return !CoverManager::Instance()->IsShowInHierarchy(); });
  Tap(common->buttonCancel());
  EXPECT_TRUE(Until([&] { return !popups()->IsShow(E_Resource::PopupCommon); }));
  EXPECT_FALSE(session_->host().runtime().quitRequested());
  Back();
  ASSERT_TRUE(QuitQuestionShown());
  Until([&] { return !CoverManager::Instance()->IsShowInHierarchy(); });
  Tap(common->buttonApply());
  EXPECT_TRUE(Until([&] { return session_->host().runtime().quitRequested(); }));
}

// In stage 1 the back key does nothing and play goes on, while in stage 2 it opens the pause popup
// and the state becomes PAUSE. In neither stage may the quit question appear.
TEST_F(ContainerTest, BackKeyDuringAStage) {
  struct Case {
    int32_t stage;
    bool pauses;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    // Each case boots afresh, so stage 2 does not start from what stage 1 left behind.
    Boot();
    PlayStage(c.stage);
    Back();
    EXPECT_EQ(popups()->IsShow(E_Resource::PopupGamePause), c.pauses) << "stage " << c.stage;
    EXPECT_EQ(game()->eState(), c.pauses ? S::PAUSE : S::PLAYING) << "stage " << c.stage;
    EXPECT_FALSE(QuitQuestionShown());
  }
}

TEST_F(ContainerTest, BackKeyIsIgnoredUnderTheCoverAndByAPopupThatRefusesIt) {
  Until([&] { return !container()->goInitScreen; });
  CoverManager::Instance()->ShowImmediately(CoverManager::E_Type::AD, false);
  Back();
  EXPECT_FALSE(QuitQuestionShown());
  // The cover has to go before the second half, or the ready popup's refusal could not be told
  // from the cover's. It is hidden under the same type it was shown with.
  CoverManager::Instance()->Hide(CoverManager::E_Type::AD);
  // The ready popup takes no back key.
  session_->StartNormal(3);
  ASSERT_TRUE(popups()->IsShow(E_Resource::PopupGameReady));
  Back();
  EXPECT_TRUE(popups()->IsShow(E_Resource::PopupGameReady));
  EXPECT_FALSE(QuitQuestionShown());
}

TEST_F(ContainerTest, ARestartRunsTheStartUpAgainAndKeepsTheSavedData) {
  UserInfoManager::Instance().set_coin(1234);
  container()->Reconnect();
  // The old root scene goes, "Reconnect" brings it back, and its start-up runs again.
  ASSERT_TRUE(Until([&] {
    // Fetched again on each pass, because the restart destroys the old container and there may be
    // none for a while. The restart counts as done once a container has started and the Reconnect
    // scene is gone.
    Container* c = container();
    return c != nullptr && c->isStarted() &&
           engine::SceneManager::GetSceneByName(Container::RECONNECT_SCENE_NAME) == nullptr;
  }));
  EXPECT_EQ(UserInfoManager::Instance().coin(), 1234);
  EXPECT_TRUE(Lobby::Instance()->IsShowInHierachy());
}

// Registering the lobby with the highlight manager moves it under another canvas. A restart must
// return it to its old parent and position while both still exist.
TEST_F(ContainerTest, ARestartPutsLiftedObjectsBackBeforeTheScreensGo) {
  Until([&] { return !container()->goInitScreen; });
  engine::Ref<HighlightManager> highlight = HighlightManager::singletonInstance();
  ASSERT_TRUE(highlight);
  engine::Ref<engine::GameObject> lobby = Lobby::Instance()->gameObject();
  // Parent and sibling index are noted before Regist, which changes them. The parent pointer is
  // only compared later, not followed.
  engine::Transform* home = lobby->transform()->parent();
  const int sibling = lobby->transform()->GetSiblingIndex();
  highlight->Regist(lobby.get());
  ASSERT_EQ(lobby->transform()->parent(), highlight->transCanvas.get());
  container()->Reconnect();
  // The wait also ends if the manager is destroyed, so a wrong order cannot make it run to its
  // time limit. The ASSERT after it tells the two endings apart.
  ASSERT_TRUE(Until([&] { return !highlight || highlight->highlightObjects().empty(); }));
  ASSERT_TRUE(highlight) << "put back while the old screens are still there";
  ASSERT_TRUE(lobby);
  EXPECT_EQ(lobby->transform()->parent(), home);
  EXPECT_EQ(lobby->transform()->GetSiblingIndex(), sibling);
}

}  // namespace
