/*
 * Plays the whole game headlessly through the lobby's review prompt, language choice and share
 * card, then checks both what the player sees and what reaches the link and share services. The
 * fixture registers recording desktop services, writes a save past the first lessons and boots the
 * game. Tests then tap buttons, wait with Until for popups and results, and read back popups,
 * preferences, recorded requests and the service log. Input has to wait until the cover is gone,
 * which is why Settle stands between most steps. The picture tests switch the display to
 * offscreen, because a share needs a drawn screen to produce a file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/stage/GameFlowFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/LocalizationManager.h"
#include "game/data/LocalizationText.h"
#include "game/data/StringId.h"
#include "game/framework/CommonResource.h"
#include "game/framework/Utility.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/OptionInLobby.h"
#include "game/lobby/PopupGameClear.h"
#include "game/lobby/PopupLanguage.h"
#include "game/lobby/PopupReview.h"
#include "game/lobby/PopupShare.h"
#include "game/lobby/ShareManager.h"
#include "game/merge/PopupMerge.h"
#include "game/save/MergeAbilityData.h"
#include "game/save/MergeData.h"
#include "game/save/MergeObjectData.h"
#include "game/save/PrefsManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LinkService.h"
#include "game/services/ServiceModes.h"
#include "game/services/ShareService.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/ui/PopupCommon.h"
#include "platform/DesktopLinkService.h"
#include "platform/DesktopShareService.h"
#include "platform/ServiceLog.h"

namespace {

using namespace Vellmora;
namespace fs = std::filesystem;

constexpr std::uint32_t kSeed = 4242u;

// The whole game with the desktop's store links and share sheet, on a player
// past the first lessons (stage 3 reached), so no lesson covers the screens.
class MetaPopupsTest : public stagetest::GameFlowFixture {
 protected:
  MetaPopupsTest() : GameFlowFixture(kSeed) {}

  // Modes are reset first so nothing set by an earlier test remains, and the services are
  // registered before the base set-up runs. The tutorial flags and stage 3 are written after the
  // base set-up but before Boot, so the game starts with them in place.
  void SetUp() override {
    ServiceModes::ResetAll();
    LinkService::Set(&links_);
    ShareService::Set(&share_);
    GameFlowFixture::SetUp();
    PrefsManager::SetInt(PrefsManager::TUTORIAL_ROTATE_PLAYER, 1);
    PrefsManager::SetInt(PrefsManager::TUTORIAL_DRAG_MERGE_SLOT, 1);
    UserInfoManager::Instance().set_currentStage(3);
    Boot();
    Settle();
  }
  // The base goes down while links_ and share_ are still registered. The registrations are cleared
  // afterwards because they point at members of this fixture, which is destroyed once the test
  // ends.
  void TearDown() override {
    GameFlowFixture::TearDown();
    ShareService::Reset();
    LinkService::Reset();
    ServiceModes::ResetAll();
  }

  // Until the popups' animations and the input cover are done.
  void Settle() {
    // Two frames pass first so that a popup opened by the last tap can raise the cover; asking at
    // once could find no cover yet and return too early.
    Frames(2);
    ASSERT_TRUE(Until([] { return !CoverManager::Instance()->IsShowInHierarchy(); }));
  }

  // Gives an empty string when the button has no localized label, so a missing label shows up as a
  // failed text comparison and not as a null access.
  static std::string LabelOf(engine::Button* button) {
    auto* label = button->GetComponentInChildren<LocalizationText>();
    return label != nullptr ? label->text() : std::string();
  }
  // Counts only texts that are active in the hierarchy and match exactly, so callers pass the
  // finished lock text from LockText and not its raw format.
  static bool ListShows(const std::string& text) {
    for (engine::Text* t :
         Lobby::Instance()->stageScollView->gameObject()->GetComponentsInChildren<engine::Text>()) {
      if (t->gameObject()->activeInHierarchy() && t->text() == text) return true;
    }
    return false;
  }
  // The locked episode's text of the stage list in one language.
  static std::string LockText(const std::string& format) { return Utility::UseStringBuilder(format, 1); }

  // Can be called again in the same game: the option button is tapped only while the option menu
  // is closed. Returns null when the popup did not appear, so callers assert on the result before
  // using it.
  PopupLanguage* OpenLanguage() {
    OptionInLobby* option = Lobby::Instance()->GetComponentInChildren<OptionInLobby>();
    if (!option->isOpen()) Tap(option->buttonOption.get());
    Tap(option->buttonLanguage.get());
    Settle();
    return Shown(E_Resource::PopupLanguage) ? Popup<PopupLanguage>(E_Resource::PopupLanguage) : nullptr;
  }
  static bool Marked(PopupLanguage* p, int i) { return p->arrImageSelect[i]->activeSelf(); }

  // Needs a stage that is already PLAYING. The checks inside are EXPECT because ASSERT cannot be
  // used in a function that returns a value; a share popup that fails to open comes back as null,
  // and the caller asserts on it.
  PopupShare* ClearAndShare() {
    PopupGameClear* clear = nullptr;
    game()->ClearStage(0.0f);
    EXPECT_TRUE(Until([] { return Shown(E_Resource::PopupGameClear); }));
    clear = Popup<PopupGameClear>(E_Resource::PopupGameClear);
    // The clear popup is shown before its share button is active, so the button is awaited
    // separately before it can be tapped.
    EXPECT_TRUE(Until([&] { return clear->buttonShare->gameObject()->activeInHierarchy(); }));
    Settle();
    Tap(clear->buttonShare.get());
    Settle();
    return Shown(E_Resource::PopupShare) ? Popup<PopupShare>(E_Resource::PopupShare) : nullptr;
  }

  // Reads the service log as one JSON object per line and keeps the share service's entries in
  // file order. A log that cannot be opened gives an empty list.
  std::vector<nlohmann::json> ShareLog() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(fs::path(engine::Application::persistentDataPath()) / ServiceLog::FILE_NAME);
    for (std::string line; std::getline(in, line);) {
      // With the last argument false a malformed line does not throw; it yields a discarded value,
      // which the next line skips.
      nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("service", "") == DesktopShareService::SERVICE) lines.push_back(j);
    }
    return lines;
  }

  // Registered by pointer in SetUp, so they have to live as long as the game runs. Both record
  // what they were asked to do, which the tests read through openedLinks and requests.
  DesktopLinkService links_;
  DesktopShareService share_;
};

// --- review prompt ---

enum class Close { X, Store, BackKey };
// One way of closing the prompt; name becomes the suffix of the generated test's name.
struct ReviewCase {
  const char* name;
  Close close;
};

class ReviewTest : public MetaPopupsTest, public ::testing::WithParamInterface<ReviewCase> {};

// Whichever way the prompt is closed, the REVIEW preference must go from 0 to 1, and that value
// must keep the prompt away both in the running game and after a restart.
TEST_P(ReviewTest, ClosingItAnyWayMeansItIsNotAskedAgain) {
  // The starting point has to be 0, otherwise the later check for 1 would say nothing about the
  // closing.
  ASSERT_EQ(PrefsManager::GetInt(PrefsManager::REVIEW, 0), 0);
  // Back in the lobby from a stage past the threshold.
  UserInfoManager::Instance().set_playStage(GameManager::Instance()->reviewPopupStage + 1);
  // Showing the lobby is what triggers the check of the played stage, here one above
  // reviewPopupStage.
  Lobby::Instance()->Show();
  ASSERT_TRUE(Until([] { return Shown(E_Resource::PopupReview); }, 2.0));
  Settle();
  auto* review = Popup<PopupReview>(E_Resource::PopupReview);
  switch (GetParam().close) {
    case Close::X:
      Tap(review->buttonX.get());
      break;
    case Close::Store:
      Tap(review->buttonMarket.get());
      break;
    case Close::BackKey:
      Back();
      break;
  }
  ASSERT_TRUE(Until([] { return !Shown(E_Resource::PopupReview); }, 2.0));
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::REVIEW, 0), 1);
  // Only the store button may open a link, and exactly one; the X button and the back key must
  // leave the list empty.
  const std::vector<std::string> expectedLinks =
      GetParam().close == Close::Store
          ? std::vector<std::string>{"market://details?id=" + std::string(AnalyticsManager::STORE_PACKAGE_ID)}
          : std::vector<std::string>{};
  EXPECT_EQ(links_.openedLinks(), expectedLinks);

  // The next visit to the lobby, and the next start, do not ask again.
  Lobby::Instance()->Show();
  Frames(10);
  EXPECT_FALSE(Shown(E_Resource::PopupReview));
  Boot();
  // The played stage is raised again after the restart so that the stage condition holds once
  // more. Without it the prompt could stay away merely because no stage had been played, and the
  // stored preference would go untested.
  UserInfoManager::Instance().set_playStage(GameManager::Instance()->reviewPopupStage + 1);
  Lobby::Instance()->Show();
  Frames(10);
  EXPECT_FALSE(Shown(E_Resource::PopupReview));
}

INSTANTIATE_TEST_SUITE_P(Ways, ReviewTest,
                         ::testing::Values(ReviewCase{"XButton", Close::X},
                                           ReviewCase{"StoreButton", Close::Store},
                                           ReviewCase{"BackKey", Close::BackKey}),
                         [](const ::testing::TestParamInfo<ReviewCase>& p) {
                           return std::string(p.param.name);
                         });

// Covers the boundary: a played stage equal to reviewPopupStage gives no prompt, while ReviewTest
// shows that one more does. The comparison must therefore be strictly greater.
TEST_F(MetaPopupsTest, TheReviewIsNotOfferedAtOrBelowItsStage) {
  UserInfoManager::Instance().set_playStage(GameManager::Instance()->reviewPopupStage);
  Lobby::Instance()->Show();
  Frames(10);
  EXPECT_FALSE(Shown(E_Resource::PopupReview));
}

// --- language choice ---

struct LanguageCase {
  const char* name;
  // Set before the boot, so the lobby is built in this language.
  int32_t startLanguage;
  // Index handed to OnClickLanguage: 0 for English, 1 for Korean.
  int tap;
  // Index of the selection image expected to be active after the choice; the other one must be
  // off.
  int mark;
  int32_t language;
};

class LanguageTest : public MetaPopupsTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageTest, AChoiceTakesEffectAtOnceAndTheMarkFollows) {
  const LanguageCase& c = GetParam();
  // The language is set first and the game booted afterwards, so the texts read below as the old
  // state come from a lobby started in that language.
  LocalizationManager::Instance().SetCurrentLanuage(c.startLanguage);
  Boot();
  Settle();
  const std::string shopBefore = LabelOf(Lobby::Instance()->buttonShop.get());
  const std::string lockBefore = LockText(Lobby::GetLocalString(StringId::EPISODE_LOCKED));
  ASSERT_TRUE(ListShows(lockBefore));
  PopupLanguage* popup = OpenLanguage();
  ASSERT_NE(popup, nullptr);
  // The marks use the same order as the buttons, Korean at 1 and English at 0, so 1 - startMark is
  // always the other language. Starting in Korean gives startMark 1 and expects mark 0 to be off.
  const int startMark = c.startLanguage == LocalizationManager::LANGUAGE_KOREAN ? 1 : 0;
  EXPECT_TRUE(Marked(popup, startMark));
  EXPECT_FALSE(Marked(popup, 1 - startMark));

  // The lobby behind the popup and its stage list change in the same frame.
  popup->OnClickLanguage(c.tap);
  EXPECT_EQ(LocalizationManager::Instance().GetCurrentLanguage(), c.language);
  // False only for KoreanStaysKorean, where tapping the current language must leave every text as
  // it was.
  const bool changed = c.language != c.startLanguage;
  const std::string shopNow = LabelOf(Lobby::Instance()->buttonShop.get());
  EXPECT_EQ(shopNow, Lobby::GetLocalString(StringId::CAPTION_SHOP));
  // Compares two truth values: the label must differ exactly when the language did.
  // EnglishToKorean needs a different label, KoreanStaysKorean the same one.
  EXPECT_EQ(shopNow != shopBefore, changed);
  const std::string lockNow = LockText(Lobby::GetLocalString(StringId::EPISODE_LOCKED));
  EXPECT_TRUE(ListShows(lockNow));
  // The old lock text must have left the list after a change. Together with the check before the
  // tap, which found it there, this shows that the list was rewritten and not just added to.
  EXPECT_EQ(ListShows(lockBefore), !changed);
  EXPECT_TRUE(Marked(popup, c.mark));
  EXPECT_FALSE(Marked(popup, 1 - c.mark));
  // Choosing a language does not close the popup, not even some frames later; the player closes
  // it.
  Frames(30);
  EXPECT_TRUE(Shown(E_Resource::PopupLanguage));

  // Closed and opened again, and after a new start, the mark stays on the choice.
  Tap(popup->buttonClose.get());
  ASSERT_TRUE(Until([] { return !Shown(E_Resource::PopupLanguage); }, 2.0));
  // The pointer is fetched again after the reopening and not carried over from the closed popup.
  popup = OpenLanguage();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Marked(popup, c.mark));
  EXPECT_FALSE(Marked(popup, 1 - c.mark));
  // The shop label after the restart must equal the one read right after the tap, so the choice
  // has to survive a Boot.
  Boot();
  Settle();
  EXPECT_EQ(LabelOf(Lobby::Instance()->buttonShop.get()), shopNow);
}

// Two real changes, one in each direction, and one tap on the language already in use.
INSTANTIATE_TEST_SUITE_P(
    Choices, LanguageTest,
    ::testing::Values(LanguageCase{"EnglishToKorean", LocalizationManager::LANGUAGE_ENGLISH, 1, 1,
                                   LocalizationManager::LANGUAGE_KOREAN},
                      LanguageCase{"KoreanToEnglish", LocalizationManager::LANGUAGE_KOREAN, 0, 0,
                                   LocalizationManager::LANGUAGE_ENGLISH},
                      LanguageCase{"KoreanStaysKorean", LocalizationManager::LANGUAGE_KOREAN, 1, 1,
                                   LocalizationManager::LANGUAGE_KOREAN}),
    [](const ::testing::TestParamInfo<LanguageCase>& p) { return std::string(p.param.name); });

// LanguageTest calls OnClickLanguage directly; here the choice goes through a real tap on the
// button, so the button's wiring and its reach on screen are covered too. The back key then closes
// the popup.
TEST_F(MetaPopupsTest, TheLanguageButtonsAreTappable) {
  PopupLanguage* popup = OpenLanguage();
  ASSERT_NE(popup, nullptr);
  Tap(popup->arrButtonLanguage[1].get());
  EXPECT_EQ(LocalizationManager::Instance().GetCurrentLanguage(), LocalizationManager::LANGUAGE_KOREAN);
  EXPECT_TRUE(Shown(E_Resource::PopupLanguage));
  EXPECT_TRUE(Marked(popup, 1));
  Back();
  EXPECT_TRUE(Until([] { return !Shown(E_Resource::PopupLanguage); }, 2.0));
}

// --- sharing a clear ---

struct ClearCase {
  const char* name;
  // Stored as the current stage before the stage starts. With 10 reached and 3 played the card
  // must say 3; with 7 and 7 the stage is a new one.
  int32_t reached;
  int32_t played;
};

class ShareClearTest : public MetaPopupsTest, public ::testing::WithParamInterface<ClearCase> {};

// The picture says the stage that was played, whether it was new or a replay.
TEST_P(ShareClearTest, TheShareShowsThePlayedStage) {
  const ClearCase& c = GetParam();
  UserInfoManager::Instance().set_currentStage(c.reached);
  session_->StartNormal(c.played);
  // ClearStage is meant for a running stage, so the start has to be over before ClearAndShare is
  // called.
  ASSERT_TRUE(Until([&] { return game()->eState() == Game::E_State::PLAYING; }, 10.0));
  PopupShare* share = ClearAndShare();
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->eType(), PopupShare::E_Type::GAME_CLEAR);
  EXPECT_EQ(share->textStage->text(), std::to_string(c.played));
  // One panel per share type: index 0 for a stage clear, 1 for a boss dungeon, 2 for the merge
  // equipment. Exactly one of them may be active.
  EXPECT_TRUE(share->arrGoPanel[0]->activeSelf());
  EXPECT_FALSE(share->arrGoPanel[1]->activeSelf());
  EXPECT_FALSE(share->arrGoPanel[2]->activeSelf());
  Tap(share->buttonX.get());
  EXPECT_TRUE(Until([] { return !Shown(E_Resource::PopupShare); }, 2.0));
  // Closing the share uncovers the clear popup, which stayed open underneath.
  EXPECT_TRUE(Shown(E_Resource::PopupGameClear));
}

INSTANTIATE_TEST_SUITE_P(Stages, ShareClearTest,
                         ::testing::Values(ClearCase{"ReplayOfThreeWithTenReached", 10, 3},
                                           ClearCase{"NewStageSeven", 7, 7}),
                         [](const ::testing::TestParamInfo<ClearCase>& p) {
                           return std::string(p.param.name);
                         });

// A boss dungeon's clear shows how many dungeons are cleared, this one included.
TEST_F(MetaPopupsTest, TheShareOfABossClearShowsTheDungeonsCleared) {
  UserInfoManager::Instance().set_currentStage(40);
  // Two dungeons are cleared beforehand and the third is played now, so the card must read 3. A 2
  // would mean that the text was taken before this clear had been counted.
  UserInfoManager::Instance().set_clearedBossStage(2);
  session_->StartBoss(3);
  ASSERT_TRUE(Until([&] { return game()->eState() == Game::E_State::PLAYING; }, 10.0));
  PopupShare* share = ClearAndShare();
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->eType(), PopupShare::E_Type::BOSS_DUNGEON);
  EXPECT_EQ(share->textStageDungeon->text(), "3");
  EXPECT_FALSE(share->arrGoPanel[0]->activeSelf());
  EXPECT_TRUE(share->arrGoPanel[1]->activeSelf());
  EXPECT_FALSE(share->arrGoPanel[2]->activeSelf());
}

// Drawn nowhere (the null backend) there is no picture: the player is told, nothing is shared.
TEST_F(MetaPopupsTest, WithoutADrawnScreenTheShareSaysSoAndSharesNothing) {
  session_->StartNormal(2);
  ASSERT_TRUE(Until([&] { return game()->eState() == Game::E_State::PLAYING; }, 10.0));
  PopupShare* share = ClearAndShare();
  ASSERT_NE(share, nullptr);
  // The share finishes some frames after the tap. Waiting for the counter to rise above this value
  // tells this share's end from earlier ones, and only then does lastResult belong to it.
  const int32_t before = ShareManager::Instance().finishedCount();
  Tap(share->buttonShare.get());
  ASSERT_TRUE(Until([&] { return ShareManager::Instance().finishedCount() > before; }, 2.0));
  EXPECT_EQ(ShareManager::Instance().lastResult(), ShareService::E_Result::FAILED);
  EXPECT_TRUE(share_.requests().empty());
  EXPECT_FALSE(fs::exists(ShareManager::PicturePath("GAME_CLEAR.png")));
  // The message opens on top of the share popup, which stays open.
  ASSERT_TRUE(Shown(E_Resource::PopupCommon));
  EXPECT_EQ(Popup<PopupCommon>(E_Resource::PopupCommon)->descText->text(),
            Lobby::GetLocalString(StringId::SHARE_NO_PICTURE));
  EXPECT_TRUE(Shown(E_Resource::PopupShare));
}

// --- the merge screen's equipment ---

struct MergeCase {
  const char* name;
  // Stored speed level; 0 stands for no speed item.
  int32_t speed;
};

class ShareMergeTest : public MetaPopupsTest, public ::testing::WithParamInterface<MergeCase> {};

// The stored levels (a save may hold speed 0, which no merge slot gives).
TEST_P(ShareMergeTest, TheBallLeavesOutTheSpeedLookWithoutASpeedItem) {
  // The levels are written straight into the user data, without going through the merge slots,
  // since the slots cannot produce the speed 0 this test needs.
  UserInfoManager& user = UserInfoManager::Instance();
  user.set_powerLevel(4);
  user.set_speedLevel(GetParam().speed);
  user.set_rateOfFireLevel(2);
  user.set_hpLevel(5);
  auto* share = popups()->Show<PopupShare>(E_Resource::PopupShare);
  ASSERT_NE(share, nullptr);
  // Show only opens the popup; SetData picks the type and with it the panel, so it has to come
  // before any of the checks.
  share->SetData(PopupShare::E_Type::MERGE);
  Settle();
  EXPECT_EQ(share->eType(), PopupShare::E_Type::MERGE);
  EXPECT_TRUE(share->arrGoPanel[2]->activeSelf());
  EXPECT_FALSE(share->arrGoPanel[0]->activeSelf());
  // The speed image on the ball and the one in the ability list both follow this condition, while
  // the power image stays on as a control.
  const bool speed = GetParam().speed > 0;
  EXPECT_EQ(share->resultBall.imageSpeed->gameObject()->activeSelf(), speed);
  EXPECT_TRUE(share->resultBall.imagePower->gameObject()->activeSelf());
  EXPECT_EQ(share->ability.imageSpeed->gameObject()->activeSelf(), speed);
  EXPECT_EQ(share->ability.textLevelPower->text(), "LV.4");
  // The level text is written even when the speed image is hidden, so speed 0 reads LV.0.
  EXPECT_EQ(share->ability.textLevelSpeed->text(), "LV." + std::to_string(GetParam().speed));
  EXPECT_EQ(share->ability.textLevelRateOfFire->text(), "LV.2");
  EXPECT_EQ(share->ability.textLevelHP->text(), "LV.5");
  EXPECT_EQ(share->ability.textHP->text(), "5");
  const CommonResource& common = *CommonResource::singletonInstance();
  EXPECT_TRUE(share->resultBall.imagePower->sprite() == *common.GetAbilitySprite(E_Ability::POWER, 4));
  // Without a speed item there is no speed sprite to compare, so the lookup is made only for
  // levels above 0.
  if (speed) {
    EXPECT_TRUE(share->resultBall.imageSpeed->sprite() ==
                *common.GetAbilitySprite(E_Ability::SPEED, GetParam().speed));
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShareMergeTest,
                         ::testing::Values(MergeCase{"SpeedZero", 0}, MergeCase{"SpeedThree", 3}),
                         [](const ::testing::TestParamInfo<MergeCase>& p) {
                           return std::string(p.param.name);
                         });

// From the merge screen: its slots' levels, and closing the share brings its board back.
TEST_F(MetaPopupsTest, TheMergeScreenSharesItsEquipment) {
  // Different levels for each ability, so a swapped pair of texts on the card would be noticed.
  const std::pair<E_Ability, int32_t> equipped[] = {
      {E_Ability::POWER, 4}, {E_Ability::SPEED, 3}, {E_Ability::RATE_OF_FIRE, 2}, {E_Ability::HP, 5}};
  for (const auto& [ability, level] : equipped) {
    MergeAbilityData& kind = *UserInfoManager::Instance().mergeData()->GetrMergeAbilityData(ability);
    // Emptying the list first makes the object added next the one at index 0, which the two lines
    // after the assertion rely on.
    kind.RemoveAll();
    ASSERT_TRUE(kind.AddMergeObject(level));
    // Row and column both set to SLOT put the object into the equipment slot and not onto a cell
    // of the board.
    kind.mergeObjectDataList[0]->row = MergeObjectData::SLOT;
    kind.mergeObjectDataList[0]->column = MergeObjectData::SLOT;
  }
  Tap(Lobby::Instance()->buttonMerge.get());
  Settle();
  ASSERT_TRUE(Shown(E_Resource::PopupMerge));
  auto* merge = Popup<PopupMerge>(E_Resource::PopupMerge);
  Tap(merge->buttonShare.get());
  Settle();
  ASSERT_TRUE(Shown(E_Resource::PopupShare));
  auto* share = Popup<PopupShare>(E_Resource::PopupShare);
  EXPECT_EQ(share->eType(), PopupShare::E_Type::MERGE);
  EXPECT_EQ(share->ability.textLevelPower->text(), "LV.4");
  EXPECT_EQ(share->ability.textLevelSpeed->text(), "LV.3");
  EXPECT_EQ(share->ability.textLevelRateOfFire->text(), "LV.2");
  EXPECT_EQ(share->ability.textLevelHP->text(), "LV.5");
  // The merge screen hides its board while the share popup is up and must show it again once that
  // closes; both halves are checked, here and at the end.
  EXPECT_FALSE(merge->GetMergeInventory(E_Ability::POWER)->gameObject()->activeSelf());
  Back();
  ASSERT_TRUE(Until([] { return !Shown(E_Resource::PopupShare); }, 2.0));
  EXPECT_TRUE(Shown(E_Resource::PopupMerge));
  EXPECT_TRUE(merge->GetMergeInventory(E_Ability::POWER)->gameObject()->activeSelf());
}

// --- the picture, drawn offscreen ---

struct PictureCase {
  // Answer mode given to the desktop share service; it also names the test.
  const char* mode;
  ShareService::E_Result result;
  int32_t message;  // 0: none
};

class SharePictureTest : public MetaPopupsTest, public ::testing::WithParamInterface<PictureCase> {
 protected:
  // Set in the constructor because SetUp boots the game with this display; changing it in the test
  // body would come too late for that boot. Without drawing, the share ends as in the null backend
  // test above.
  SharePictureTest() { display_ = engine::EngineHost::Display::Offscreen; }
};

TEST_P(SharePictureTest, ThePictureIsWrittenAndHandedToTheShareSheet) {
  const PictureCase& c = GetParam();
  // This has to come after SetUp, which resets all service modes.
  ASSERT_TRUE(ServiceModes::Set(DesktopShareService::SERVICE, c.mode, nullptr));
  // As the clear popup's share button does (that path is played above).
  auto* share = popups()->Show<PopupShare>(E_Resource::PopupShare);
  ASSERT_NE(share, nullptr);
  share->SetData(PopupShare::E_Type::GAME_CLEAR);
  Settle();
  const std::string path = ShareManager::PicturePath("GAME_CLEAR.png");
  // An old picture of the same name is replaced.
  fs::create_directories(fs::path(path).parent_path());
  // The temporary stream is closed at the end of this statement, so the old file is complete on
  // disk before the share starts. Its three bytes are far below the size demanded later, so a file
  // left in place would fail the test.
  std::ofstream(path) << "old";
  const int32_t before = ShareManager::Instance().finishedCount();
  Tap(share->buttonShare.get());
  ASSERT_TRUE(Until([&] { return ShareManager::Instance().finishedCount() > before; }, 2.0));
  EXPECT_EQ(ShareManager::Instance().lastResult(), c.result);
  EXPECT_EQ(ShareManager::Instance().lastPicture(), path);
  ASSERT_TRUE(fs::exists(path));
  EXPECT_GT(fs::file_size(path), 1000u);
  std::ifstream png(path, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  // The header's size is the card's on screen.
  unsigned char header[24] = {};
  png.seekg(0);
  png.read(reinterpret_cast<char*>(header), sizeof header);
  // PNG stores its numbers with the highest byte first. After the 8-byte signature, the 4-byte
  // chunk length and the 4-byte chunk type, the width starts at byte 16 and the height at byte 20.
  // The bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
  auto be32 = [&](int at) {
    return static_cast<int>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]);
  };
  const engine::Rect area = ShareManager::ScreenRect(*share->imageArea);
  EXPECT_EQ(be32(16), static_cast<int>(area.width));
  EXPECT_EQ(be32(20), static_cast<int>(area.height));
  // Keeps the two size checks from passing on an empty or tiny card.
  EXPECT_GT(area.width, 100.0f);

  ASSERT_EQ(share_.requests().size(), 1u);
  EXPECT_EQ(share_.requests()[0].strPath, path);
  EXPECT_EQ(share_.requests()[0].strText,
            Lobby::GetLocalString(StringId::SHARE_TEXT) + "\n" + PopupShare::INSTALL_URL);
  const std::vector<nlohmann::json> log = ShareLog();
  // One line for the call and one for the answer, in that order. The whole log is read, so entries
  // left over from another run would break this count.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].value("call", ""), "share");
  EXPECT_EQ(log[0].value("file", ""), path);
  EXPECT_EQ(log[0].value("mode", ""), c.mode);
  EXPECT_EQ(log[1].value("answer", ""), ShareService::ResultName(c.result));

  // Gives the message popup time to open, so that its absence in the cancelled case is not just a
  // check made too early.
  Frames(2);
  // Cancelling is the player's own decision and gets no message. The other two results each show
  // their text, formatted with the picture's path.
  if (c.message == 0) {
    EXPECT_FALSE(Shown(E_Resource::PopupCommon));
  } else {
    ASSERT_TRUE(Shown(E_Resource::PopupCommon));
    EXPECT_EQ(Popup<PopupCommon>(E_Resource::PopupCommon)->descText->text(),
              Utility::UseStringBuilder(Lobby::GetLocalString(c.message), path));
  }
  EXPECT_TRUE(Shown(E_Resource::PopupShare));
}

// One case for each answer of the share service. In all three the picture is written and handed
// over; only the result and the message differ.
INSTANTIATE_TEST_SUITE_P(
    Modes, SharePictureTest,
    ::testing::Values(PictureCase{"shared", ShareService::E_Result::SHARED, StringId::SHARE_PICTURE_KEPT},
                      PictureCase{"cancelled", ShareService::E_Result::CANCELLED, 0},
                      PictureCase{"fails", ShareService::E_Result::FAILED, StringId::SHARE_FAILED}),
    [](const ::testing::TestParamInfo<PictureCase>& p) { return std::string(p.param.mode); });

// The picture is the share card's rectangle on screen, in pixels.
TEST_F(MetaPopupsTest, ThePictureRectangleIsTheCardOnScreen) {
  auto* share = popups()->Show<PopupShare>(E_Resource::PopupShare);
  ASSERT_NE(share, nullptr);
  share->SetData(PopupShare::E_Type::MERGE);
  Settle();
  const engine::Rect r = ShareManager::ScreenRect(*share->imageArea);
  const engine::Vector2 size = share->imageArea->rectTransform()->size();
  // The card's size is in canvas units, and the root canvas's scale factor turns it into pixels:
  // 300 units at a scale of 1.5 cover 450 pixels. The tolerance of 1 leaves room for rounding to
  // whole pixels.
  const float scale = share->imageArea->GetComponentInParent<engine::Canvas>()->rootCanvas()->scaleFactor();
  EXPECT_NEAR(r.width, size.x * scale, 1.0f);
  EXPECT_NEAR(r.height, size.y * scale, 1.0f);
  const engine::Vector3 c = share->imageArea->transform()->position();
  const engine::Vector2 centre =
      share->imageArea->GetComponentInParent<engine::Canvas>()->WorldToScreenPoint({c.x, c.y});
  // Size alone would not notice a shifted rectangle, so its middle is compared with the card's
  // position on screen. The two agree for a card whose pivot is at its centre.
  EXPECT_NEAR(r.x + r.width * 0.5f, centre.x, 1.0f);
  EXPECT_NEAR(r.y + r.height * 0.5f, centre.y, 1.0f);
}

}  // namespace
