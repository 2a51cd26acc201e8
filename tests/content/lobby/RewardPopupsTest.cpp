/*
 * Checks the treasure chest and the episode gift from the first tap to the balance: what is drawn,
 * when it is paid, and what a restart must preserve. The fixture replaces the wall clock with a
 * fixed time that only the tests move, so a long cool-down passes in one step. Tests note coins,
 * jewels and items beforehand, act through the popups, and wait for the balance to rise by exactly
 * the expected amount. Booting again in the middle of a test shows which state was saved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/stage/GameFlowFixture.h"
#include "engine/core/Random.h"
#include "engine/core/SystemClock.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/framework/TimerManager.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/PopupEpisodeGift.h"
#include "game/lobby/PopupGameClear.h"
#include "game/lobby/PopupTreasure.h"
#include "game/save/LifeManager.h"
#include "game/save/MergeAbilityData.h"
#include "game/save/MergeData.h"
#include "game/save/PrefsManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertService.h"
#include "game/stage/Game.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"
#include "game/ui/PopupManager.h"
#include "platform/DesktopAdvertService.h"

namespace {

using namespace Vellmora;
using stagetest::StageSession;

constexpr std::uint32_t kSeed = 777u;
// The timer that runs while the chest cools down; IsUse on it is true from the payout until the
// time is over.
constexpr int32_t kChest = GameConfig::TREASE_BOX_TIMER_ID;

// The whole game headless with the desktop's sample adverts and a wall clock
// the test moves.
class RewardPopupsTest : public stagetest::GameFlowFixture {
 protected:
  RewardPopupsTest() : GameFlowFixture(kSeed, false) {}
  // The clock source is replaced before the game starts, so timers never see the real time. It
  // returns a constant, so wall time moves only when a test calls Advance.
  void SetUp() override {
    engine::SystemClock::SetSource([] { return 1.8e9; });
    GameFlowFixture::SetUp();
  }
  // The real clock returns only after the game has gone down.
  void TearDown() override {
    GameFlowFixture::TearDown();
    engine::SystemClock::Reset();
  }

  static TimerManager& Timers() { return *TimerManager::Instance(); }
  static int32_t Jewel() { return UserInfoManager::Instance().jewel(); }
  static int32_t Coin() { return UserInfoManager::Instance().coin(); }
  // Adds up the merge objects of all abilities, since a draw may spread its items over any of
  // them.
  static int32_t Items() {
    int32_t n = 0;
    for (E_Ability a : MergeData::ABILITIES)
      n += UserInfoManager::Instance().mergeData()->GetrMergeAbilityData(a)->Count();
    return n;
  }

  // The fixed wait comes before the tap so that an advert is ready when the chest is opened. The
  // cover is waited out as well, since the next step in the tests is a tap inside the popup.
  PopupTreasure* OpenTreasurePopup() {
    // The adverts load in the seconds after start-up, as on a phone.
    Frames(180);
    Tap(Lobby::Instance()->buttonTreasure.get());
    EXPECT_TRUE(Shown(E_Resource::PopupTreasure));
    Until([] { return !CoverManager::Instance()->IsShowInHierarchy(); });
    return popups()->Get<PopupTreasure>(E_Resource::PopupTreasure);
  }
};

// Follows one chest through its order of events: advert, shaking, items on the boards, coins and
// jewels, cool-down, and the chest's return after a restart.
TEST_F(RewardPopupsTest, TheChestPaysItsDrawAndCoolsDown) {
  const int32_t coins = Coin(), jewels = Jewel(), items = Items();
  PopupTreasure* chest = OpenTreasurePopup();
  ASSERT_NE(chest, nullptr);
  EXPECT_TRUE(chest->buttonOpen->gameObject()->activeSelf());
  EXPECT_FALSE(chest->goInventoryAlmostFull->activeSelf());
  Tap(chest->buttonOpen.get());
  // Nothing is paid before the advert has rewarded.
  EXPECT_EQ(Coin(), coins);
  EXPECT_FALSE(Timers().IsUse(kChest));
  // isPrevent turns true once the advert has rewarded and the chest starts to shake, and it marks
  // the time in which the back key must do nothing.
  ASSERT_TRUE(Until([&] { return chest->isPrevent(); }));
  // The back key is ignored while the chest shakes.
  Back();
  EXPECT_TRUE(Shown(E_Resource::PopupTreasure));
  ASSERT_TRUE(Until([&] { return chest->buttonClose->gameObject()->activeInHierarchy(); }));
  // A reference to the popup's own record, used only while this game runs. The sum in drawn is a
  // copy and is what the check after Boot uses.
  const PopupTreasure::Draw& draw = chest->lastDraw();
  int32_t drawn = 0;
  for (int32_t n : draw.mergeObjects) drawn += n;
  const GameManager* gm = GameManager::Instance();
  EXPECT_GE(draw.coin, gm->treasureCoin.min);
  EXPECT_LE(draw.coin, gm->treasureCoin.max);
  EXPECT_GE(drawn, gm->treasureMergeObjectCount.min);
  EXPECT_LE(drawn, gm->treasureMergeObjectCount.max);
  EXPECT_EQ(Items(), items + drawn);  // on the boards at once
  // Unlike the items, coins and jewels reach the balance with a delay, so they are awaited and not
  // compared at once.
  ASSERT_TRUE(Until([&] { return Coin() == coins + draw.coin && Jewel() == jewels + draw.jewel; }));
  ASSERT_TRUE(Timers().IsUse(kChest));
  EXPECT_NEAR(Timers().GetRemainSeconds(kChest), gm->treasureSeconds, 2.0f);

  Back();
  ASSERT_TRUE(Until([] { return !Shown(E_Resource::PopupTreasure); }));
  Lobby* lobby = Lobby::Instance();
  // The lobby swaps the chest button for the remaining time, written by the same MinSec format.
  EXPECT_FALSE(lobby->buttonTreasure->gameObject()->activeSelf());
  EXPECT_TRUE(lobby->goTreasureRemainTime->activeSelf());
  EXPECT_EQ(lobby->textTreasureRemainTime->text(), LifeManager::MinSec(Timers().GetRemainSeconds(kChest)));

  // The cool-down outlives the game; once over, the chest is back.
  const float coolDown = gm->treasureSeconds;
  Boot();
  EXPECT_EQ(Items(), items + drawn);
  ASSERT_TRUE(Timers().IsUse(kChest));
  session_.reset();  // shut down, then the time passes
  // The clock moves while no game is running, so the next start has to work out from the saved
  // timer that the cool-down is over.
  engine::SystemClock::Advance(coolDown);
  Boot();
  ASSERT_TRUE(Until([&] { return Lobby::Instance()->buttonTreasure->gameObject()->activeSelf(); }, 2.0));
  EXPECT_FALSE(Timers().IsUse(kChest));
}

TEST_F(RewardPopupsTest, AnAdvertWithoutRewardOpensNothing) {
  AdvertService::Reset();  // no advert service: nothing ever rewards
  PopupTreasure* chest = OpenTreasurePopup();
  Tap(chest->buttonOpen.get());
  // Time enough for a reward to arrive if one were coming; the chest must stay closed and its
  // timer unused.
  Frames(120);
  EXPECT_TRUE(chest->buttonOpen->gameObject()->activeSelf());
  EXPECT_FALSE(chest->goAcquire->activeSelf());
  EXPECT_FALSE(Timers().IsUse(kChest));
}

TEST_F(RewardPopupsTest, AnAlmostFullBoardOffersTheBoardInsteadOfTheChest) {
  MergeData* merge = UserInfoManager::Instance().mergeData();
  // Fills the speed board to its limit. The assertion also ends the loop: if an object could not
  // be added, the condition would never change.
  while (!merge->IsInventoryAlmostFull(E_Ability::SPEED))
    ASSERT_TRUE(merge->AddMergeObject(E_Ability::SPEED, 1, false));
  PopupTreasure* chest = OpenTreasurePopup();
  // The popup names the ability whose board is nearly full and replaces the open button with the
  // way to that board.
  EXPECT_EQ(chest->eAbility(), E_Ability::SPEED);
  EXPECT_TRUE(chest->goInventoryAlmostFull->activeSelf());
  EXPECT_TRUE(chest->buttonInventory->gameObject()->activeSelf());
  EXPECT_FALSE(chest->buttonOpen->gameObject()->activeSelf());
}

TEST_F(RewardPopupsTest, TheDrawsFollowTheRangesInTheirOrder) {
  GameManager* gm = GameManager::Instance();
  // A range with equal ends leaves one possible value, so the result is known without looking at
  // the random numbers.
  gm->treasureCoin = {120, 120};
  gm->treasureJewel = {4, 4};
  gm->treasureMergeObjectCount = {0, 0};
  PopupTreasure::Draw none = PopupTreasure::DrawReward();
  EXPECT_EQ(none.coin, 120);
  EXPECT_EQ(none.jewel, 4);
  for (int32_t n : none.mergeObjects) EXPECT_EQ(n, 0);

  gm->treasureCoin = {100, 300};
  gm->treasureJewel = {2, 6};
  gm->treasureMergeObjectCount = {3, 6};
  // The same seed is set before the draw and before the replay by hand, so both read the same
  // sequence. They match only if DrawReward asks for coins, jewels, item count and then one
  // ability per item, in that order.
  engine::Random::InitState(99);
  const PopupTreasure::Draw a = PopupTreasure::DrawReward();
  engine::Random::InitState(99);
  // The upper end of Range is exclusive, so the maximum is raised by one: 100 to 300 becomes
  // Range(100, 301).
  const int32_t coin = engine::Random::Range(100, 301);
  const int32_t jewel = engine::Random::Range(2, 7);
  const int32_t count = engine::Random::Range(3, 7);
  int32_t per[4] = {0, 0, 0, 0};
  for (int32_t i = 0; i < count; ++i) ++per[engine::Random::Range(0, 4)];
  EXPECT_EQ(a.coin, coin);
  EXPECT_EQ(a.jewel, jewel);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.mergeObjects[i], per[i]) << i;
}

TEST_F(RewardPopupsTest, AChestWithoutItemsWritesNoAcquireText) {
  GameManager* gm = GameManager::Instance();
  gm->treasureMergeObjectCount = {0, 0};
  PopupTreasure* chest = OpenTreasurePopup();
  const std::string before = chest->textAcquireHP->text();
  // A marker the game would never write itself; if it is still there at the end, the label was not
  // touched. The HP label is compared with its own earlier text instead.
  chest->textAcquirePower->set_text("untouched");
  Tap(chest->buttonOpen.get());
  ASSERT_TRUE(Until([&] { return chest->buttonClose->gameObject()->activeInHierarchy(); }));
  EXPECT_EQ(chest->textAcquirePower->text(), "untouched");
  EXPECT_EQ(chest->textAcquireHP->text(), before);
}

// Stage 20, the last of the first episode, cleared as a player would.
class EpisodeGiftTest : public RewardPopupsTest {
 protected:
  // Leaves the game just after the tap that closes the clear popup, so the gift has yet to be
  // awaited. A failed assertion ends only this helper, and the calling test goes on.
  void ClearLastStageOfEpisode() {
    UserInfoManager::Instance().set_currentStage(20);
    session_->StartNormal(20);
    Game* game = session_->scene().game;
    ASSERT_TRUE(Until([&] { return game->eState() == Game::E_State::PLAYING; }));
    game->ClearStage(0.0f);
    ASSERT_TRUE(Until([] { return Shown(E_Resource::PopupGameClear); }));
    auto* clear = popups()->Get<PopupGameClear>(E_Resource::PopupGameClear);
    ASSERT_TRUE(clear->isCompleteEpisode());
    ASSERT_TRUE(Until([&] { return clear->buttonClose->gameObject()->activeInHierarchy(); }));
    Frames(120);  // the clear's own coins land
    Tap(clear->buttonClose.get());
  }
};

TEST_F(EpisodeGiftTest, TheGiftAfterStageTwentyPaysItsJewelsAndClosesItself) {
  ClearLastStageOfEpisode();
  // Read after the clear popup has been closed, so the later difference holds only the gift's
  // jewels.
  const int32_t jewels = Jewel();
  ASSERT_TRUE(Until([] { return Shown(E_Resource::PopupEpisodeGift); }, 2.0));
  auto* gift = popups()->Get<PopupEpisodeGift>(E_Resource::PopupEpisodeGift);
  EXPECT_TRUE(PopupEpisodeGift::isDue());
  EXPECT_EQ(gift->textCount->text(), std::to_string(GameManager::Instance()->episodeGiftJewel));
  // The back key does nothing to it.
  Back();
  EXPECT_TRUE(Shown(E_Resource::PopupEpisodeGift));
  // The order matters here: the gift is marked as paid first, the jewels reach the balance next,
  // and the popup closes by itself last.
  ASSERT_TRUE(Until([&] { return gift->isPaid(); }, 5.0));
  EXPECT_FALSE(PopupEpisodeGift::isDue());
  ASSERT_TRUE(Until([&] { return Jewel() == jewels + GameManager::Instance()->episodeGiftJewel; }, 3.0));
  ASSERT_TRUE(Until([] { return !Shown(E_Resource::PopupEpisodeGift); }, 3.0));
  EXPECT_TRUE(Lobby::Instance()->IsShowInHierachy());
  // Paid once: the next start shows nothing.
  Boot();
  Frames(30);
  EXPECT_FALSE(Shown(E_Resource::PopupEpisodeGift));
}

TEST_F(EpisodeGiftTest, AGiftClosedBeforeItPaidIsPaidAtTheNextStart) {
  ClearLastStageOfEpisode();
  ASSERT_TRUE(Until([] { return Shown(E_Resource::PopupEpisodeGift); }, 2.0));
  const int32_t jewels = Jewel();
  // The restart comes before the payment, so the balance is unchanged and the gift is still due.
  // The next start shows it again and pays it once.
  Boot();  // closed during the animation
  EXPECT_EQ(Jewel(), jewels);
  ASSERT_TRUE(Until([] { return Shown(E_Resource::PopupEpisodeGift); }, 2.0));
  ASSERT_TRUE(Until([&] { return Jewel() == jewels + GameManager::Instance()->episodeGiftJewel; }, 6.0));
  EXPECT_FALSE(PopupEpisodeGift::isDue());
}

}  // namespace
