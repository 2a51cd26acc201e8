#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "content/stage/GameFlowFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/PopupGameClear.h"
#include "game/lobby/PopupGameFail.h"
#include "game/lobby/PopupGoodsLack.h"
#include "game/lobby/PopupGamePause.h"
#include "game/lobby/PopupGameReady.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/save/PrefsManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertService.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameUI.h"
#include "game/ui/PopupManager.h"
#include "platform/DesktopAdvertService.h"

namespace {

using namespace Vellmora;
using stagetest::StageSession;
using S = Game::E_State;

constexpr std::uint32_t kSeed = 20240611u;
// Far beyond a level-1 thrower: the bricks get through while it stands still.
constexpr int32_t kFailStage = 60;

// The game as a player meets it, headless: the stage through its popups, the
// currency bar and the desktop's sample adverts, driven by taps on the buttons.
class StageFlowTest : public stagetest::GameFlowFixture {
 protected:
  StageFlowTest() : GameFlowFixture(kSeed) {}
  void SetUp() override {
    GameFlowFixture::SetUp();
    // A player who has had the aiming and merge lessons; the first-start case clears this.
    Vellmora::PrefsManager::SetInt(Vellmora::PrefsManager::TUTORIAL_ROTATE_PLAYER, 1);
    Vellmora::PrefsManager::SetInt(Vellmora::PrefsManager::TUTORIAL_DRAG_MERGE_SLOT, 1);
  }

  // Readies the stage and waits out the ready popup.
  void PlayFromReady(int32_t stage) {
    session_->StartNormal(stage);
    ASSERT_TRUE(Until([&] { return game()->eState() == S::PLAYING; })) << "stage " << stage;
  }
  void FailStage(int32_t stage) {
    PlayFromReady(stage);
    ASSERT_TRUE(Until([&] { return Shown(E_Resource::PopupGameFail); }, 600.0));
    ASSERT_EQ(game()->eState(), S::FAIL);
    Until([&] { return !CoverManager::Instance()->IsShowInHierarchy(); });  // its show animation
  }
  bool ReadyShownFor(int32_t stage) {
    auto* ready = Popup<PopupGameReady>(E_Resource::PopupGameReady);
    return Shown(E_Resource::PopupGameReady) && game()->eState() == S::READY && ready->textStage &&
           ready->textStage->text() == std::to_string(stage);
  }
};

TEST_F(StageFlowTest, TheReadyPopupHoldsPlayUntilItHasShownItsBanner) {
  session_->StartNormal(3);
  EXPECT_TRUE(ReadyShownFor(3));
  Back();  // the ready popup takes no back key
  Frames(20);
  EXPECT_TRUE(Shown(E_Resource::PopupGameReady));
  EXPECT_EQ(game()->eState(), S::READY);
  EXPECT_EQ(session_->ballsThrown(), 0);
  ASSERT_TRUE(Until([&] { return !Shown(E_Resource::PopupGameReady); }));
  Frames(1);
  EXPECT_EQ(game()->eState(), S::PLAYING);
  Frames(60);
  EXPECT_GT(session_->ballsThrown(), 0);
}

TEST_F(StageFlowTest, TheFirstStartLessonHoldsTheStageUntilItsButtonIsTapped) {
  // A new player: the rotate-the-thrower lesson comes up when play would start.
  PrefsManager::SetInt(PrefsManager::TUTORIAL_ROTATE_PLAYER, 0);
  session_->StartNormal(1);
  ASSERT_TRUE(Until([] { return Lesson() == TutorialManager::E_Phase::ROTATE_PLAYER; }));
  Frames(120);
  EXPECT_EQ(game()->eState(), S::READY);
  EXPECT_EQ(session_->ballsThrown(), 0);
  TapLesson(TutorialManager::E_Phase::ROTATE_PLAYER);
  EXPECT_EQ(game()->eState(), S::PLAYING);
  // Once only: the next start plays at once.
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::TUTORIAL_ROTATE_PLAYER, 0), 1);
}

struct PauseCase {
  const char* name;
  bool openWithBackKey;
  bool resumeWithBackKey;
};

TEST_F(StageFlowTest, PauseButtonAndBackKeyPauseAndThePausePopupResumes) {
  const PauseCase cases[] = {
      {"button, then resume button", false, false},
      {"back key, then back key", true, true},
      {"button, then back key", false, true},
  };
  PlayFromReady(2);
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.openWithBackKey) {
      Back();
    } else {
      Tap(session_->scene().gameUI->buttonPause.get());
    }
    ASSERT_TRUE(Shown(E_Resource::PopupGamePause));
    EXPECT_EQ(game()->eState(), S::PAUSE);
    ASSERT_TRUE(Until([] { return !CoverManager::Instance()->IsShowInHierarchy(); }));
    if (c.resumeWithBackKey) {
      Back();
    } else {
      Tap(Popup<PopupGamePause>(E_Resource::PopupGamePause)->buttonResume.get());
    }
    ASSERT_TRUE(Until([&] { return game()->eState() == S::PLAYING; }, 2.0));
    EXPECT_FALSE(Shown(E_Resource::PopupGamePause));
  }
}

// Outside play the pause button has nothing to pause: a pause popup there would
// let play go on behind it, or its resume would bring a cleared stage back.
TEST_F(StageFlowTest, APauseTapWhileTheFieldMovesBackAfterAContinueOpensNoPausePopup) {
  UserInfoManager::Instance().set_coin(GameManager::Instance()->continueCoin);
  FailStage(kFailStage);
  Tap(Popup<PopupGameFail>(E_Resource::PopupGameFail)->buttonResume.get());
  ASSERT_TRUE(Until([&] { return game()->eState() == S::CONTINUE; }));
  Tap(session_->scene().gameUI->buttonPause.get());
  EXPECT_FALSE(Shown(E_Resource::PopupGamePause));
  ASSERT_TRUE(Until([&] { return game()->eState() == S::PLAYING; }, 1.0));
  EXPECT_EQ(popups()->currentPopup(), nullptr);
}

TEST_F(StageFlowTest, APauseTapBeforeTheClearPopupsOpensNoPausePopup) {
  PlayFromReady(2);
  game()->ClearStage(0.5f);  // as the last brick does
  Tap(session_->scene().gameUI->buttonPause.get());
  EXPECT_FALSE(Shown(E_Resource::PopupGamePause));
  ASSERT_TRUE(Until([] { return Shown(E_Resource::PopupGameClearPreview); }, 1.0));
  EXPECT_EQ(game()->eState(), S::CLEAR);
  EXPECT_FALSE(Shown(E_Resource::PopupGamePause));
}

TEST_F(StageFlowTest, BackKeyDoesNotPauseTheFirstStage) {
  PlayFromReady(1);
  Back();
  EXPECT_FALSE(Shown(E_Resource::PopupGamePause));
  EXPECT_EQ(game()->eState(), S::PLAYING);
}

TEST_F(StageFlowTest, AClearPaysThroughTheBarAndReturnsToTheLobbyAtTheNextStage) {
  ASSERT_EQ(UserInfoManager::Instance().currentStage(), 1);
  const int32_t coinsBefore = UserInfoManager::Instance().coin();
  // A thrower past its first hit point, so that the bot's clear does not hang on one brick.
  StageSession::Equip({3, 3, 3, 3});
  session_->StartNormal(1);
  session_->AttachBot();
  ASSERT_TRUE(Until([&] { return game()->eState() == S::CLEAR; }, 600.0));
  EXPECT_TRUE(Until([] { return Shown(E_Resource::PopupGameClearPreview); }, 2.0));
  ASSERT_TRUE(Until([] { return Shown(E_Resource::PopupGameClear); }));
  auto* clear = Popup<PopupGameClear>(E_Resource::PopupGameClear);
  EXPECT_EQ(UserInfoManager::Instance().currentStage(), 2);
  GameManager* gm = GameManager::Instance();
  const int32_t reward = gm->clearDefaultCoin + gm->GetBrickCount() * gm->clearCoinPerBrick;
  ASSERT_GT(reward, 0);
  TopGoodsUI* bar = TopGoodsUI::Instance();
  EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
  EXPECT_EQ(bar->transform()->GetSiblingIndex(),
            clear->transform()->GetSiblingIndex() + 1);  // drawn above it

  // The chest opens: the coins are stored as they take off and the bar counts them in as they land.
  ASSERT_TRUE(Until([&] { return clear->buttonClose->gameObject()->activeInHierarchy(); }));
  EXPECT_EQ(UserInfoManager::Instance().coin(), coinsBefore + reward);
  EXPECT_EQ(bar->Shown(TopGoodsUI::E_Goods::COIN), coinsBefore);
  ASSERT_TRUE(Until([&] { return bar->Shown(TopGoodsUI::E_Goods::COIN) == coinsBefore + reward; }));
  EXPECT_EQ(UserInfoManager::Instance().coin(), coinsBefore + reward);
  Frames(40);  // the bar's count settles
  ASSERT_TRUE(bar->textCoin);
  EXPECT_EQ(bar->textCoin->text(), std::to_string(coinsBefore + reward));

  // The first clear's lesson tells where the items went; it covers the popup until tapped.
  TapLesson(TutorialManager::E_Phase::STAGE_CLEAR);
  // The share popup opens over the clear popup, which is on top again once it closes.
  Tap(clear->buttonShare.get());
  EXPECT_TRUE(Shown(E_Resource::PopupShare));
  EXPECT_EQ(popups()->currentPopup(), popups()->Get<AbstractPopup>(E_Resource::PopupShare));
  popups()->HideImmediately(E_Resource::PopupShare);
  EXPECT_EQ(popups()->currentPopup(), clear);
  Tap(clear->buttonClose.get());
  ASSERT_TRUE(Until([&] { return Lobby::Instance()->IsShowInHierachy(); }, 1.0));
  EXPECT_FALSE(game()->IsShow());
  EXPECT_TRUE(bar->gameObject()->activeInHierarchy());  // the lobby's bar

  Boot();
  EXPECT_EQ(UserInfoManager::Instance().currentStage(), 2);
  EXPECT_EQ(UserInfoManager::Instance().coin(), coinsBefore + reward);
  EXPECT_TRUE(Lobby::Instance()->IsShowInHierachy());
  PlayFromReady(2);
}

TEST_F(StageFlowTest, TooFewCoinsForAContinueKeepTheFailPopupAndTheBackKeyGoesHome) {
  UserInfoManager::Instance().set_coin(GameManager::Instance()->continueCoin - 1);
  FailStage(kFailStage);
  auto* fail = Popup<PopupGameFail>(E_Resource::PopupGameFail);
  Tap(fail->buttonResume.get());
  // The goods-lack popup offers coins over the failure.
  ASSERT_TRUE(Shown(E_Resource::PopupGoodsLack));
  auto* lack = Popup<PopupGoodsLack>(E_Resource::PopupGoodsLack);
  EXPECT_EQ(lack->eType(), PopupShop::E_Type::COIN);
  EXPECT_TRUE(lack->goCoin->activeSelf());
  EXPECT_EQ(popups()->currentPopup(), lack);
  popups()->HideImmediately(E_Resource::PopupGoodsLack);
  EXPECT_EQ(popups()->currentPopup(), fail);
  EXPECT_EQ(game()->eState(), S::FAIL);
  Back();  // home, from a failed normal stage
  ASSERT_TRUE(Until([&] { return Lobby::Instance()->IsShowInHierachy(); }, 2.0));
  EXPECT_FALSE(game()->IsShow());
  EXPECT_EQ(UserInfoManager::Instance().coin(), GameManager::Instance()->continueCoin - 1);
}

enum class FailChoice { Home, Close, Retry, CoinContinue, AdvertContinue };

enum class FailEnd { PlaysOn, ReadiedAgain, Lobby };

struct FailCase {
  const char* name;
  FailChoice choice;
  FailEnd end;  // continued on the same field, the stage readied again, or home to the lobby
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

engine::Button* ButtonFor(PopupGameFail* fail, FailChoice choice) {
  switch (choice) {
    case FailChoice::Home:
      return fail->buttonHome.get();
    case FailChoice::Close:
      return fail->buttonX.get();
    case FailChoice::Retry:
      return fail->buttonRetry.get();
    case FailChoice::CoinContinue:
      return fail->buttonResume.get();
    case FailChoice::AdvertContinue:
      return fail->buttonContinueAD.get();
  }
  return nullptr;
}

class StageFailTest : public StageFlowTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(StageFailTest, TheFailPopupContinuesOrReadiesTheStageAgain) {
  const FailCase& c = GetParam();
  GameManager* gm = GameManager::Instance();
  UserInfoManager::Instance().set_coin(gm->continueCoin + 5);
  FailStage(kFailStage);
  auto* fail = Popup<PopupGameFail>(E_Resource::PopupGameFail);
  EXPECT_TRUE(TopGoodsUI::Instance()->gameObject()->activeInHierarchy());
  Tap(ButtonFor(fail, c.choice));
  if (c.choice == FailChoice::AdvertContinue) {
    EXPECT_TRUE(adverts_.isShowing());
    EXPECT_TRUE(Shown(E_Resource::PopupGameFail));  // until the advert has run
  }
  if (c.end == FailEnd::PlaysOn) {
    ASSERT_TRUE(
        Until([&] { return game()->eState() == S::CONTINUE; }, DesktopAdvertService::SAMPLE_SECONDS + 2.0));
    EXPECT_FLOAT_EQ(session_->scene().gameUI->hp(),
                    static_cast<float>(UserInfoManager::Instance().hpLevel()));
    ASSERT_TRUE(Until([&] { return game()->eState() == S::PLAYING; }, 2.0));
  } else if (c.end == FailEnd::ReadiedAgain) {
    ASSERT_TRUE(Until([&] { return Shown(E_Resource::PopupGameReady); }, 2.0));
    EXPECT_TRUE(ReadyShownFor(kFailStage));
  } else {
    ASSERT_TRUE(Until([&] { return Lobby::Instance()->IsShowInHierachy(); }, 2.0));
    EXPECT_FALSE(game()->IsShow());
  }
  EXPECT_FALSE(Shown(E_Resource::PopupGameFail));
  // The bar stays for the lobby, not for play.
  EXPECT_EQ(TopGoodsUI::Instance()->gameObject()->activeInHierarchy(), c.end == FailEnd::Lobby);
  const int32_t paid = c.choice == FailChoice::CoinContinue ? gm->continueCoin : 0;
  EXPECT_EQ(UserInfoManager::Instance().coin(), gm->continueCoin + 5 - paid);
  EXPECT_EQ(UserInfoManager::Instance().currentStage(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, StageFailTest,
    ::testing::Values(FailCase{"Home", FailChoice::Home, FailEnd::Lobby},
                      FailCase{"Close", FailChoice::Close, FailEnd::Lobby},
                      FailCase{"Retry", FailChoice::Retry, FailEnd::ReadiedAgain},
                      FailCase{"CoinContinue", FailChoice::CoinContinue, FailEnd::PlaysOn},
                      FailCase{"AdvertContinue", FailChoice::AdvertContinue, FailEnd::PlaysOn}),
    [](const ::testing::TestParamInfo<FailCase>& p) { return std::string(p.param.name); });

}  // namespace
