/*
 * Exercises a real Lobby on the screen that LobbyFixture builds. A case first writes progress,
 * coins, items and preferences, then calls Show, steps frames where the lobby works over time, and
 * reads back active flags, popups and recorded events. Table-driven suites cover the badges and
 * the screen buttons, and single cases cover the rest. State must be in place before Show, because
 * the badge check starts there and can finish within that call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/audio/SoundManager.h"
#include "game/lobby/LobbyFixture.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/save/PrefsManager.h"
#include "game/save/SkillManager.h"
#include "game/stage/GameConfig.h"

// The lobby's own rules on a hand-made screen: the badges and the review
// prompt after Show, the almost-full order, the chest's cool-down text through
// its timer seam, the screen buttons with and without their popups, and
// leaving for a stage.
namespace {

using namespace Vellmora;
using A = E_Ability;
using gametest::LobbyFixture;
using gametest::LoggedEvent;

// --- badges ---

struct Items {
  // A group of items to add to one ability's board. With placed false they keep the position they
  // were created with, which the lobby counts as new; with true they are moved to row 0, column 0.
  // Unplaced items still fill the board: 131 of them raise the almost-full badge as well.
  A kind;
  int32_t count;
  bool placed;
};

// One row holds the state written before Show and what must be visible one frame later.
// Neighbouring rows often differ in a single value to pin a boundary, such as 131 items against
// 130.
struct BadgeCase {
  const char* name;
  // The furthest stage reached, which opens boss dungeons: 10 opens the first and 9 does not,
  // while 25 has two open.
  int32_t currentStage;
  // Drives the review prompt: 11 brings it up and 10 does not.
  int32_t playStage;
  // Compared with the number of open dungeons: at stage 25, 1 leaves a badge for the second
  // dungeon and 2 leaves none.
  int32_t clearedBoss;
  // The skill badge needs the price in hand: at stage 21 with both bosses cleared, 200 lights it
  // and 199 does not.
  int32_t coin;
  // With 0 the skill badge stays off even at 100000 coins; the rows that light it use 5.
  int32_t unlockAniStage;
  std::vector<Items> items;
  // With 0 at current stage 2 the merge lesson starts; at stage 3 the same 0 has no effect.
  int32_t dragMergeSlot;  // "tuto_drag_merge_slot"
  // With 1 the prompt stays away even at play stage 11.
  int32_t review;         // "review"
  // What shows after Show.
  bool newMerge, almostFull, newBoss, newSkill, reviewPrompt, lesson;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const BadgeCase kBadges[] = {
  // name                                  cur play boss coin    ani items                               slot rev  merge  full   boss   skill  review lesson
  {"NothingNew",                            3,   2,  0,      0,   0, {},                                    1, 0, false, false, false, false, false, false},
  {"AnUnplacedItemIsNew",                   3,   2,  0,      0,   0, {{A::HP, 1, false}},                   1, 0, true,  false, false, false, false, false},
  {"PlacedItemsAreNotNew",                  3,   2,  0,      0,   0, {{A::POWER, 5, true}},                 1, 0, false, false, false, false, false, false},
  {"BoardWithinTheMarginIsAlmostFull",      3,   2,  0,      0,   0, {{A::SPEED, 131, true}},               1, 0, false, true,  false, false, false, false},
  {"BoardOneShortOfTheMarginIsNot",         3,   2,  0,      0,   0, {{A::SPEED, 130, true}},               1, 0, false, false, false, false, false, false},
  {"FirstBossDungeonOpensAtItsStage",      10,   9,  0,      0,   0, {},                                    1, 0, false, false, true,  false, false, false},
  {"BossDungeonNotOpenYet",                 9,   8,  0,      0,   0, {},                                    1, 0, false, false, false, false, false, false},
  {"TwoOpenOneClearedMarksTheSecond",      25,   9,  1,      0,   0, {},                                    1, 0, false, false, true,  false, false, false},
  {"TwoOpenBothClearedMarksNothing",       25,   9,  2,      0,   0, {},                                    1, 0, false, false, false, false, false, false},
  {"AffordableSkillWithoutUnlockAnimation",21,  10,  2, 100000,   0, {},                                    1, 0, false, false, false, false, false, false},
  {"AffordableSkill",                      21,  10,  2,    200,   5, {},                                    1, 0, false, false, false, true,  false, false},
  {"SkillOneCoinShort",                    21,  10,  2,    199,   5, {},                                    1, 0, false, false, false, false, false, false},
  {"SkillNotOpenAtTheFurthestStage",        4,   4,  0, 100000,   5, {},                                    1, 0, false, false, false, false, false, false},
  {"ABossDungeonPlayedKeepsSkillsOpen",    21,   0,  2,    200,   5, {},                                    1, 0, false, false, false, true,  false, false},
  {"ReviewAfterTheReviewStage",             9,  11,  0,      0,   0, {},                                    1, 0, false, false, false, false, true,  false},
  {"NoReviewAtTheReviewStage",              9,  10,  0,      0,   0, {},                                    1, 0, false, false, false, false, false, false},
  {"NoReviewOnceAnswered",                  9,  11,  0,      0,   0, {},                                    1, 1, false, false, false, false, false, false},
  {"MergeClickLessonStopsTheCheck",         2,  11,  0, 100000,   5, {{A::POWER, 131, false}},              0, 0, false, false, false, false, false, true},
  {"MergeClickLessonIsOnlyForStageTwo",     3,  11,  0, 100000,   5, {{A::POWER, 131, false}},              0, 0, true,  true,  false, true,  true,  false},
};
// clang-format on

class LobbyBadgeTest : public LobbyFixture, public ::testing::WithParamInterface<BadgeCase> {};

// Writes the row's state, shows the lobby and compares every badge. The two lesson rows share
// their items, coins and play stage and differ in the current stage: at 3 the merge, almost-full,
// skill and review results all appear, while at 2 the lesson ends the check before any of them.
TEST_P(LobbyBadgeTest, ShowChecksBadgesReviewAndLessonInOrder) {
  const BadgeCase& c = GetParam();
  // The fixture binds no review popup, so without this template there would be nothing for the
  // prompt to show.
  Bind(E_Resource::PopupReview, Bare<AbstractPopup>());
  Progress(c.currentStage, c.playStage, c.clearedBoss);
  UserInfoManager::Instance().set_coin(c.coin);
  PrefsManager::SetInt(PrefsManager::UNLOCK_ANI_STAGE, c.unlockAniStage);
  // Overwrites the 1 from the fixture's SetUp, which marks this lesson as past.
  PrefsManager::SetInt(PrefsManager::TUTORIAL_DRAG_MERGE_SLOT, c.dragMergeSlot);
  PrefsManager::SetInt(PrefsManager::REVIEW, c.review);
  for (const Items& i : c.items) AddItems(i.kind, i.count, i.placed);
  // Left over from an earlier show: the check starts from nothing.
  for (auto* go :
       {&lobby->goNewMerge, &lobby->goNewBossDungeon, &lobby->goNewSkill, &lobby->goInventoryAlmostFull}) {
    (*go)->SetActive(true);
  }

  lobby->Show();
  Frames(1);

  EXPECT_EQ(Active(lobby->goNewMerge), c.newMerge);
  EXPECT_EQ(Active(lobby->goInventoryAlmostFull), c.almostFull);
  EXPECT_EQ(Active(lobby->goNewBossDungeon), c.newBoss);
  EXPECT_EQ(Active(lobby->goNewSkill), c.newSkill);
  EXPECT_EQ(Shown(E_Resource::PopupReview), c.reviewPrompt);
  EXPECT_EQ(TutorialManager::isPlaying(), c.lesson);
  if (c.lesson) {
    EXPECT_EQ(TutorialManager::Instance()->ePhase(), TutorialManager::E_Phase::MERGE_CLICK);
  }
  // A lesson interrupts the check, so it must not report itself as done.
  EXPECT_EQ(lobby->badgeCheckDone(), !c.lesson);
}

INSTANTIATE_TEST_SUITE_P(Cases, LobbyBadgeTest, ::testing::ValuesIn(kBadges),
                         [](const ::testing::TestParamInfo<BadgeCase>& i) {
                           // Becomes part of the test name, so it has to be unique in the table
                           // and made of letters, digits or underscores.
                           return std::string(i.param.name);
                         });

class LobbyTest : public LobbyFixture {};

TEST_F(LobbyTest, BadgeCheckWaitsForTheMergeDataFrameByFrame) {
  // Replaces the user info that the fixture prepared with one that has no merge data yet. The
  // check must keep waiting over the three frames below instead of finishing without it.
  UserInfoManager::Instance().NewInstance();
  Progress(3, 2);
  lobby->Show();
  Frames(3);
  EXPECT_FALSE(lobby->badgeCheckDone());
  UserInfoManager::Instance().LoadLocalData();
  AddItems(A::RATE_OF_FIRE, 1, false);
  // Adding the item does not touch the badge by itself; the waiting check picks it up on the next
  // frame.
  EXPECT_FALSE(Active(lobby->goNewMerge));
  Frames(1);
  EXPECT_TRUE(lobby->badgeCheckDone());
  EXPECT_TRUE(Active(lobby->goNewMerge));
}

TEST_F(LobbyTest, SkillLevelUpLessonComesAfterTheBadges) {
  // The fixture stores 1 here to keep this lesson out of the other cases.
  PrefsManager::SetInt(PrefsManager::SKILL_LEVELUP, 0);
  const int32_t thunder = gm->GetSkillValue(SkillManager::E_Skill::THUNDER)->unlockStage;
  // Puts the furthest stage one past the stage that unlocks THUNDER.
  Progress(thunder + 1, thunder);
  AddItems(A::POWER, 1, false);
  lobby->Show();
  // No frame has been stepped: with the merge data already loaded, Show gets through the badges
  // and into the lesson in the same call.
  EXPECT_TRUE(Active(lobby->goNewMerge));
  EXPECT_TRUE(TutorialManager::isPlaying());
  EXPECT_EQ(TutorialManager::Instance()->ePhase(), TutorialManager::E_Phase::SKILL_LEVEL_UP);
  // The lesson is stored as seen when it starts, not when it is completed.
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::SKILL_LEVELUP), 1);
}

// When several boards are almost full, the ability order decides and not the order of filling:
// SPEED wins over HP, and POWER wins although RATE_OF_FIRE was filled first.
TEST_F(LobbyTest, FirstAlmostFullBoardInAbilityOrder) {
  const struct {
    const char* name;
    std::vector<A> full;
    A expected;
  } cases[] = {
      {"none", {}, A::NONE},
      {"hp", {A::HP}, A::HP},
      {"speed and hp", {A::SPEED, A::HP}, A::SPEED},
      {"rate of fire and power", {A::RATE_OF_FIRE, A::POWER}, A::POWER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserInfoManager::Instance().LoadLocalData();  // four empty boards again
    for (A kind : c.full) AddItems(kind, 131, true);
    // Called directly, without Show, since it alone sets both the remembered ability and the
    // badge.
    lobby->CheckMergeInventory();
    EXPECT_EQ(lobby->eAbilityAlmostFull(), c.expected);
    EXPECT_EQ(Active(lobby->goInventoryAlmostFull), c.expected != A::NONE);
    EXPECT_EQ(lobby->GetMergeInventoryFull(), c.expected);
  }
}

// The price is the initial coin plus the increase for each level above the first: level 5 costs
// 100 + 4 * 50 = 300. Storing a level for ROCK leaves THUNDER at the level 1 price of 100.
TEST_F(LobbyTest, SkillPriceGrowsWithTheStoredLevelAndUnlockFollowsTheFurthestStage) {
  using S = SkillManager::E_Skill;
  const SkillManager& skills = SkillManager::Instance();
  gm->skillInitCoin = 100;
  gm->skillIncreaseCoin = 50;
  EXPECT_EQ(skills.GetSkillLevelUpCoin(S::ROCK), 100);  // never upgraded: level 1
  PrefsManager::SetInt(PrefsManager::SKILL3_LEVEL, 5);
  EXPECT_EQ(skills.GetLevel(S::ROCK), 5);
  EXPECT_EQ(skills.GetSkillLevelUpCoin(S::ROCK), 300);
  EXPECT_EQ(skills.GetSkillLevelUpCoin(S::THUNDER), 100);

  // The furthest stage decides, whatever stage is being played.
  const int32_t rock = gm->GetSkillValue(S::ROCK)->unlockStage;
  // One stage short of the unlock keeps the skill closed. Below, the furthest stage equals the
  // unlock stage, which is enough even while stage 1 is being played.
  Progress(rock - 1, rock - 1);
  EXPECT_FALSE(skills.IsUnlock(S::ROCK));
  Progress(rock, 1);
  EXPECT_TRUE(skills.IsUnlock(S::ROCK));
}

// --- chest cool-down ---

struct FakeTimer {
  // The fake's state is changed by the test between frames, and the lobby sees the new values on
  // its next update.
  bool inUse = false;
  float remain = 0.0f;
  std::vector<int32_t> unregistered;

  // Builds the three callbacks the lobby uses: in use, time remaining and unregister. They capture
  // this object's address, so it has to outlive every frame the lobby runs with them.
  // Unregistering records the id and also ends the cool-down, so the next in-use query answers
  // false.
  Lobby::TreasureTimer Seam() {
    return {[this](int32_t) { return inUse; }, [this](int32_t) { return remain; },
            [this](int32_t id) {
              unregistered.push_back(id);
              inUse = false;
            }};
  }
};

TEST_F(LobbyTest, ChestButtonShowsWhileNoCoolDownRuns) {
  lobby->Show();
  Frames(1);
  EXPECT_TRUE(lobby->buttonTreasure->gameObject()->activeSelf());
  EXPECT_FALSE(Active(lobby->goTreasureRemainTime));
}

TEST_F(LobbyTest, CoolDownTextIsMinutesAndSecondsInPlaceOfTheChestButton) {
  FakeTimer timer;
  timer.inUse = true;
  lobby->treasureTimer = timer.Seam();
  lobby->Show();
  const struct {
    float remain;
    const char* text;
  } cases[] = {{125.0f, "02:05"}, {59.6f, "00:59"}, {3600.0f, "60:00"}, {0.4f, "00:00"}};
  for (const auto& c : cases) {
    timer.remain = c.remain;
    Frames(1);
    EXPECT_EQ(lobby->textTreasureRemainTime->text(), c.text) << c.remain;
    EXPECT_FALSE(lobby->buttonTreasure->gameObject()->activeSelf());
    EXPECT_TRUE(Active(lobby->goTreasureRemainTime));
  }
  // The last value, 0.4, already reads 00:00 but is still above zero, so the timer must not have
  // been released.
  EXPECT_TRUE(timer.unregistered.empty());
}

// The expiry takes two frames. The first finds the timer in use with nothing left, writes 00:00
// and unregisters it while the button is still hidden; the second finds it no longer in use and
// brings the button back.
TEST_F(LobbyTest, CoolDownAtZeroIsUnregisteredAndTheButtonReturnsNextFrame) {
  FakeTimer timer;
  timer.inUse = true;
  timer.remain = 0.0f;
  lobby->treasureTimer = timer.Seam();
  lobby->Show();
  Frames(1);
  EXPECT_EQ(timer.unregistered, std::vector<int32_t>{GameConfig::TREASE_BOX_TIMER_ID});
  EXPECT_EQ(lobby->textTreasureRemainTime->text(), "00:00");
  EXPECT_FALSE(lobby->buttonTreasure->gameObject()->activeSelf());
  Frames(1);
  EXPECT_TRUE(lobby->buttonTreasure->gameObject()->activeSelf());
  EXPECT_FALSE(Active(lobby->goTreasureRemainTime));
  // Still one entry: an ended cool-down is not unregistered again on later frames.
  EXPECT_EQ(timer.unregistered.size(), 1u);
}

// --- buttons ---

struct ButtonCase {
  // The button is held as a pointer to a Lobby member, so one test body can press whichever button
  // the row names.
  const char* name;
  engine::Ref<engine::Button> Lobby::*button;
  E_Resource popup;
  const char* event;  // "lobby_buttons" value; null for none
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

const ButtonCase kButtons[] = {
    {"BossDungeon", &Lobby::buttonBossDungeon, E_Resource::PopupBossDungeon, nullptr},
    {"Treasure", &Lobby::buttonTreasure, E_Resource::PopupTreasure, "Treasure"},
    {"Shop", &Lobby::buttonShop, E_Resource::PopupShop, "Shop"},
    {"Skill", &Lobby::buttonSkill, E_Resource::PopupSkill, "Skill"},
    {"Merge", &Lobby::buttonMerge, E_Resource::PopupMerge, "Merge"},
};

class LobbyButtonTest : public LobbyFixture, public ::testing::WithParamInterface<ButtonCase> {
 protected:
  void Press() {
    lobby->Show();
    Frames(1);
    // Drops what was recorded up to here, so the comparison covers the press alone.
    analytics_.events.clear();
    (lobby->*GetParam().button)->onClick().Invoke();
  }
  // The events one press should leave: none for a row with a null event, otherwise a single one
  // carrying the row's value.
  std::vector<LoggedEvent> Expected() const {
    if (GetParam().event == nullptr) return {};
    return {{"Lobby", "lobby_buttons", GetParam().event}};
  }
};

TEST_P(LobbyButtonTest, WithoutItsScreenSaysComingSoonAndMakesNoBarePopup) {
  Press();
  EXPECT_TRUE(Shown(E_Resource::PopupCommon));
  // Stronger than not being shown: the popup host must hold no entry for this key, not even a
  // hidden one.
  EXPECT_FALSE(Made(GetParam().popup));
  EXPECT_EQ(SoundManager::Instance()->sfx()->lastPlayed(), E_SFX::button);
  EXPECT_EQ(analytics_.events, Expected());
}

TEST_P(LobbyButtonTest, WithItsScreenOpensIt) {
  // Has to come before the press, because the template decides between opening the screen and the
  // coming-soon message.
  Bind(GetParam().popup, Bare<AbstractPopup>());
  Press();
  EXPECT_TRUE(Shown(GetParam().popup));
  EXPECT_FALSE(Shown(E_Resource::PopupCommon));
  EXPECT_EQ(analytics_.events, Expected());
}

INSTANTIATE_TEST_SUITE_P(Buttons, LobbyButtonTest, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonCase>& i) {
                           return std::string(i.param.name);
                         });

// Both boards hold 131 items, and SPEED comes before HP in the ability order. Pressing the button
// clears the new badge but must leave the almost-full ability as it was.
TEST_F(LobbyTest, MergeButtonClearsTheNewBadgeAndKeepsTheAlmostFullBoard) {
  Progress(3, 2);
  AddItems(A::HP, 131, false);
  AddItems(A::SPEED, 131, true);
  lobby->Show();
  ASSERT_TRUE(Active(lobby->goNewMerge));
  lobby->buttonMerge->onClick().Invoke();
  EXPECT_FALSE(Active(lobby->goNewMerge));
  EXPECT_EQ(lobby->eAbilityAlmostFull(), A::SPEED);
}

TEST_F(LobbyTest, CrossPromotionOpensTheOtherGamesStorePageOnly) {
  lobby->Show();
  analytics_.events.clear();
  lobby->buttonCrossPromotion->onClick().Invoke();
  EXPECT_EQ(links.links, std::vector<std::string>{"market://details?id=com.fennrick.tilecanyon"});
  EXPECT_TRUE(analytics_.events.empty());
  // Unlike the screen buttons, this one goes straight to the link service, with neither a popup
  // nor an event.
  EXPECT_TRUE(popups()->popups().empty());
}

// The fixture wakes the lobby once while building it, so the text is there without a call to Show.
TEST_F(LobbyTest, VersionLineIsWrittenOnWaking) { EXPECT_EQ(lobby->textVersion->text(), "version:1.10.0"); }

// --- showing, hiding, leaving ---

TEST_F(LobbyTest, ShowPlaysLobbyMusicHidesTheStageFloorAndShowsTheBar) {
  engine::GameObject* barObject = engine::GameObject::Create("TopGoods");
  auto* bar = barObject->AddComponent<TopGoodsUI>();
  // Hidden beforehand, so that finding it active later proves Show turned it on.
  bar->Hide();
  lobby->Show();
  EXPECT_TRUE(lobby->IsShowSelf());
  EXPECT_EQ(Music(), E_BGM::bgm_lobby);
  EXPECT_FALSE(Background::Instance()->gameObject()->activeSelf());
  EXPECT_TRUE(barObject->activeSelf());
  lobby->Hide();
  EXPECT_FALSE(lobby->IsShowSelf());
  EXPECT_FALSE(barObject->activeSelf());
}

// Without a template the gift is passed over silently, with no coming-soon message such as the
// buttons give. Once one is bound, the gift popup opens and the lobby is shown as well.
TEST_F(LobbyTest, EpisodeGiftComesFirstWhenItHasAScreenAndIsSkippedOtherwise) {
  lobby->ShowWithGift();
  EXPECT_TRUE(lobby->IsShowSelf());
  EXPECT_FALSE(Made(E_Resource::PopupEpisodeGift));
  EXPECT_FALSE(Shown(E_Resource::PopupCommon));
  lobby->Hide();
  Bind(E_Resource::PopupEpisodeGift, Bare<AbstractPopup>());
  lobby->ShowWithGift();
  EXPECT_TRUE(Shown(E_Resource::PopupEpisodeGift));
  EXPECT_TRUE(lobby->IsShowSelf());
}

TEST_F(LobbyTest, StartStageModeLeavesTheLobbyForTheReadiedStage) {
  // Furthest stage 12 and play stage 3 both differ from the 7 started below, so a mix-up between
  // the two would show.
  Progress(12, 3);
  lobby->Show();
  lobby->StartStageMode(7);
  EXPECT_EQ(UserInfoManager::Instance().playStage(), 7);
  EXPECT_FALSE(lobby->IsShowSelf());
  EXPECT_TRUE(game->IsShow());
  EXPECT_EQ(game->eState(), Game::E_State::READY);
  EXPECT_EQ(game->eGameMode(), Game::E_GameMode::NORMAL);
  EXPECT_EQ(UserInfoManager::Instance().currentStage(), 12);  // replaying gives no progress by itself
}

}  // namespace
