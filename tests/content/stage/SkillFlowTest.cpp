/*
 * Covers the four skills in both places where a player sees them: the stage's HUD buttons and the
 * upgrade screen opened from the lobby. The HUD tests start a stage directly on the session and
 * read the button objects, one of them with the bot playing until a skill fires. The screen tests
 * open the popup, then compare its rows with SkillManager, the coins and the stored level. The
 * current stage decides which skills are locked, so tests that depend on a lock set it before the
 * stage or popup opens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/stage/GameFlowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/PopupGoodsLack.h"
#include "game/lobby/PopupSkill.h"
#include "game/lobby/SkillPopupItem.h"
#include "game/save/PrefsManager.h"
#include "game/save/SkillManager.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameUI.h"
#include "game/stage/InGameSkill.h"
#include "game/stage/Player.h"
#include "game/stage/SkillThunder.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"

// The skills as a player meets them in the whole game, headless: the shipped
// HUD's skill buttons in a stage, and the skill screen from the lobby's button.
namespace {

using namespace Vellmora;
using stagetest::StageSession;
using S = SkillManager::E_Skill;

constexpr std::uint32_t kSeed = 777u;

class SkillFlowTest : public stagetest::GameFlowFixture {
 protected:
  SkillFlowTest() : GameFlowFixture(kSeed, false) {}  // the skill lessons have their own tests

  // Expects the lobby to be up already. The 40 extra frames, two thirds of a second, let the popup
  // settle before a caller taps inside it.
  PopupSkill* OpenSkills() {
    Lobby* lobby = Lobby::Instance();
    Tap(lobby->buttonSkill.get());
    EXPECT_TRUE(Until([] { return Shown(E_Resource::PopupSkill); }, 2.0));
    Frames(40);  // its show animation
    return PopupManager::Instance()->Get<PopupSkill>(E_Resource::PopupSkill);
  }
};

TEST_F(SkillFlowTest, TheShippedHudHasTheFourSkillButtonsWithTheirParts) {
  GameUI* ui = session_->scene().gameUI;
  ASSERT_EQ(ui->arrInGameSkill.size(), 4u);
  // The position in the HUD array is fixed by this order, and the tests below rely on it when they
  // take index 0 as thunder and 2 as rock.
  const S order[] = {S::THUNDER, S::FIRE_RANDOM, S::ROCK, S::STOP};
  for (int i = 0; i < 4; ++i) {
    InGameSkill* skill = ui->arrInGameSkill[static_cast<std::size_t>(i)].get();
    // Stops before the dereferences below; the trace after it then names the button in any
    // failure.
    ASSERT_NE(skill, nullptr);
    SCOPED_TRACE(skill->gameObject()->name());
    EXPECT_EQ(skill->eSkill, order[i]);
    EXPECT_TRUE(skill->buttonSkill && skill->buttonQMark && skill->textDamage && skill->imageCoolTime);
    EXPECT_TRUE(skill->goValue && skill->goLock && skill->goUnlockEffect && skill->textUnlockStage);
    EXPECT_TRUE(skill->aniReadyForFire && skill->aniReadyForFireNotice);
    EXPECT_TRUE(skill->imageCoolTime->sprite()) << "drawn from the art set";
  }
}

TEST_F(SkillFlowTest, ALockedSkillShowsItsStageAndAnOpenOneItsValue) {
  // Stage 12 lies between the two skills compared here: thunder is already open, while rock waits
  // for stage 15.
  UserInfoManager::Instance().set_currentStage(12);
  PrefsManager::SetInt(PrefsManager::UNLOCK_ANI_STAGE, 10);
  session_->StartNormal(12);
  GameUI* ui = session_->scene().gameUI;
  InGameSkill* rock = ui->arrInGameSkill[2].get();
  EXPECT_TRUE(rock->isLocked());
  EXPECT_TRUE(rock->goLock->activeSelf());
  const std::string unlock = rock->textUnlockStage->text();
  // Searches for the number alone, so the words around it may change. The same goes for the damage
  // text, which must contain the level 1 value.
  EXPECT_NE(unlock.find("15"), std::string::npos) << unlock;
  InGameSkill* thunder = ui->arrInGameSkill[0].get();
  EXPECT_FALSE(thunder->isLocked());
  EXPECT_NE(thunder->textDamage->text().find(SkillManager::GetSkillValueString(S::THUNDER, 1)),
            std::string::npos)
      << thunder->textDamage->text();
}

TEST_F(SkillFlowTest, AnOpenSkillFiresByItselfAfterItsNoticeInAPlayedStage) {
  UserInfoManager::Instance().set_currentStage(6);
  // A thrower that lasts the gauge's time.
  UserInfoManager::Instance().set_hpLevel(50);
  PrefsManager::SetInt(PrefsManager::UNLOCK_ANI_STAGE, 5);
  session_->StartNormal(6);
  session_->AttachBot();
  // Play must have started before the gauge is timed, or the intro would eat into the limit below.
  ASSERT_TRUE(Until([&] { return session_->scene().game->eState() == Game::E_State::PLAYING; }))
      << static_cast<int>(session_->scene().game->eState());
  InGameSkill* thunder = session_->scene().gameUI->arrInGameSkill[0].get();
  const float fill = GameManager::Instance()->GetSkillValue(S::THUNDER)->fillSeconds;
  // The limit is the gauge's own fill time plus 3 seconds for the notice and the shot. A fill of
  // 10 would allow 13 seconds of game time.
  ASSERT_TRUE(Until([&] { return thunder->fireCount() > 0; }, fill + 3.0))
      << "fill " << thunder->fill() << " state " << static_cast<int>(session_->scene().game->eState());
  Player* player = Player::Instance();
  ASSERT_NE(player->skillThunder(), nullptr);
  EXPECT_EQ(session_->scene().gameUI->arrInGameSkill[1]->fireCount(), 0)
      << "fire-random is still locked at 6";
}

// --- the skill screen ---

TEST_F(SkillFlowTest, TheLobbyButtonOpensTheSkillScreenWithARowPerSkill) {
  // At stage 12 the first two rows are open and the last two locked, which the i >= 2 check below
  // relies on.
  UserInfoManager::Instance().set_currentStage(12);
  PopupSkill* popup = OpenSkills();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->arrSkillPopupItem.size(), 4u);
  GameManager* gm = GameManager::Instance();
  for (int i = 0; i < 4; ++i) {
    SkillPopupItem* row = popup->arrSkillPopupItem[static_cast<std::size_t>(i)].get();
    // Rows follow the numeric order of the skill enum, so row i must hold the skill whose value is
    // i.
    EXPECT_EQ(static_cast<int>(row->eSkill()), i);
    EXPECT_EQ(row->textLevel->text(), "LV.1");
    EXPECT_EQ(row->textCoin->text(), std::to_string(gm->skillInitCoin));
    EXPECT_EQ(row->goLock->activeSelf(), i >= 2) << "row " << i;
  }
  Tap(popup->buttonClose.get());
  EXPECT_TRUE(Until([] { return !Shown(E_Resource::PopupSkill); }, 2.0));
}

// One purchase attempt. The coins are given relative to the price because the price is read afresh
// for each case.
struct UpgradeCase {
  const char* name;
  int coinOffset;  // coins relative to the price
  bool upgraded;
};

TEST_F(SkillFlowTest, UpgradeTakesExactlyThePriceOrOpensTheGoodsLackPath) {
  // The order matters, since both cases share one popup and one player. The first raises the
  // level, so the second meets the next price; the second leaves the goods-lack popup open, so a
  // case added after it would have to close that first.
  const UpgradeCase cases[] = {{"exactly the price", 0, true}, {"one coin short", -1, false}};
  UserInfoManager& user = UserInfoManager::Instance();
  user.set_currentStage(12);
  PopupSkill* popup = OpenSkills();
  ASSERT_NE(popup, nullptr);
  for (const UpgradeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SkillPopupItem* row = popup->arrSkillPopupItem[0].get();
    const int level = SkillManager::Instance().GetLevel(S::THUNDER);
    const int price = SkillManager::Instance().GetSkillLevelUpCoin(S::THUNDER);
    // Set after the price is read, so the balance sits exactly on the limit. At a price of 100 the
    // cases hold 100 and 99 coins: the first ends at 0, the second keeps its 99.
    user.set_coin(price + c.coinOffset);
    Tap(row->buttonUpgrade.get());
    if (c.upgraded) {
      EXPECT_EQ(user.coin(), 0);
      EXPECT_EQ(SkillManager::Instance().GetLevel(S::THUNDER), level + 1);
      // The level must be in the stored preferences as well as in the manager.
      EXPECT_EQ(PrefsManager::GetInt(PrefsManager::SKILL1_LEVEL), level + 1);
      EXPECT_EQ(row->textLevel->text(), "LV." + std::to_string(level + 1));
      EXPECT_EQ(row->textCoin->text(),
                std::to_string(SkillManager::Instance().GetSkillLevelUpCoin(S::THUNDER)));
      // With no coins left nothing can be bought, so the lobby's badge must be off.
      EXPECT_FALSE(Lobby::Instance()->goNewSkill->activeSelf()) << "the badge was checked again";
    } else {
      EXPECT_EQ(user.coin(), price - 1);
      EXPECT_EQ(SkillManager::Instance().GetLevel(S::THUNDER), level);
      ASSERT_TRUE(Shown(E_Resource::PopupGoodsLack));
      EXPECT_EQ(Popup<PopupGoodsLack>(E_Resource::PopupGoodsLack)->eType(), PopupShop::E_Type::COIN);
    }
  }
}

TEST_F(SkillFlowTest, ALockedSkillIsNotUpgradedWhateverTheCoins) {
  UserInfoManager& user = UserInfoManager::Instance();
  // Stage 3 is below rock's unlock stage, so with plenty of coins the lock is the one thing that
  // can stop the upgrade.
  user.set_currentStage(3);
  PopupSkill* popup = OpenSkills();
  ASSERT_NE(popup, nullptr);
  user.set_coin(100000);
  SkillPopupItem* rock = popup->arrSkillPopupItem[2].get();
  ASSERT_TRUE(rock->goLock->activeSelf());
  // Calls the handler directly, past the button, so the refusal has to come from the handler.
  // Coins and level must both stay as they were.
  rock->OnClickUpgrade();
  EXPECT_EQ(user.coin(), 100000);
  EXPECT_EQ(SkillManager::Instance().GetLevel(S::ROCK), 1);
}

}  // namespace
