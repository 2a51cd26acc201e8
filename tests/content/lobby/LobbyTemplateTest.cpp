/*
 * Runs each test in a session of its own: Boot starts the game and picks up its lobby, ShowAt sets
 * the player's stage and shows the lobby again, and Frames lets the world advance. Tests then read
 * the lobby's parts directly or act on them with simulated taps and drags. The lobby, the popups
 * and the player's data are reached through singletons, so Boot must come before any other helper.
 * The language tests run once in English and once in Korean; the rest use English.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/lobby/LobbyTemplate.h"
#include "content/script/ObjectPath.h"
#include "content/stage/StageBotRun.h"
#include "content/stage/StageSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/input/SimulatedInput.h"
#include "engine/input/UiRaycaster.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "game/framework/CommonResource.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/Utility.h"
#include "game/framework/support/LogCapture.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/OptionInLobby.h"
#include "game/lobby/StageItemInListItem.h"
#include "game/lobby/StageListItem.h"
#include "game/lobby/StageScrollView.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/save/UserInfoManager.h"
#include "game/services/LinkService.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"
#include "platform/DesktopLinkService.h"
#include "support/TempDir.h"

// The lobby as the game builds it, in a booted headless world with the stage
// and the popups: every part bound, texts that fit in both languages, the
// stage list against the player's progress, and the way into a stage and out
// to a store page through the real input path.
namespace {

using namespace Vellmora;
using content::LobbyTemplate;
using content::ObjectPath;
using content::StageSession;
using engine::GameObject;

// One simulated frame. Time moves only when a test steps it, so waits are counted in frames and
// not in real seconds.
constexpr double kFrame = 1.0 / 60.0;

class LobbyTemplateTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The link service holds a pointer to links_, a member of this fixture, so it has to let go
    // before the fixture is destroyed.
    LinkService::Reset();
    session_.reset();
  }

  // Starts the game in the given language and fills in session_, lobby_ and canvas_. The other
  // helpers use these without checking them.
  void Boot(const char* language) {
    StageSession::Options o = stagetest::TestOptions(dir_.str(), 4242);
    o.host.runtime.language = language;
    o.popups = true;
    o.lessons = false;  // a player past the lessons, on the first stage's lobby
    session_ = std::make_unique<StageSession>(o);
    ASSERT_TRUE(session_->Boot()) << session_->error();
    // The game's own lobby, built by the root scene from the template.
    lobby_ = Lobby::singletonInstance();
    ASSERT_NE(lobby_, nullptr);
    canvas_ = lobby_->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas_, nullptr);
    // From here on, links the game opens go to links_, where a test can read them back.
    LinkService::Set(&links_);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) session_->host().Step(kFrame);
  }
  // Sets the progress first and shows the lobby afterwards, so that the list is laid out for that
  // stage. It can be called repeatedly in one session to move the player, backwards too.
  void ShowAt(int32_t currentStage) {
    UserInfoManager::Instance().set_currentStage(currentStage);
    lobby_->Show();
    Frames(2);
  }

  static GameObject* Find(const std::string& path) { return ObjectPath(path).FindActive(); }

  // Takes a zero-based index, while object names and texts count from one: Cell(1) is Episode2,
  // with stages 21 to 40. Gives null when the list has no cell object for that index, so check the
  // result before use.
  StageListItem* Cell(int32_t episode) {
    GameObject* cell = lobby_->stageScollView->CellForIndex(episode);
    return cell != nullptr ? cell->GetComponent<StageListItem>() : nullptr;
  }

  // Taps the middle of a UI object through the input, after checking that the
  // finger would land on it (or on something inside it).
  void Tap(GameObject* target) {
    ASSERT_NE(target, nullptr);
    engine::Vector3 corners[4];
    target->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 50) and (300,
    // 110) give (200, 80). This holds wherever the object's pivot is.
    const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    // The corners are in world space, while the raycaster and the input both take screen points.
    const engine::Vector2 screen = canvas_->rootCanvas()->WorldToScreenPoint(centre);
    engine::UiRaycaster* raycaster = engine::EventSystem::uiRaycaster();
    ASSERT_NE(raycaster, nullptr);
    GameObject* hit = raycaster->RaycastUi(screen);
    ASSERT_NE(hit, nullptr) << ObjectPath::FullPath(*target);
    // A label or picture inside a button may be what the ray meets first, so a child of the target
    // counts as a hit. Anything else means that another object covers it.
    EXPECT_TRUE(hit == target || hit->transform()->IsChildOf(target->transform()))
        << ObjectPath::FullPath(*target) << " is covered by " << ObjectPath::FullPath(*hit);
    session_->host().simulatedInput().Tap(screen);
    // The tap is handled as frames are stepped, so callers can check its effect as soon as this
    // returns.
    Frames(3);
  }

  // A finger drag across the list from its middle, dx screen pixels, then time to settle.
  void DragList(float dx) {
    engine::Vector3 corners[4];
    lobby_->stageScollView->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    const engine::Vector2 from = canvas_->rootCanvas()->WorldToScreenPoint(
        {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    engine::SimulatedInput& input = session_->host().simulatedInput();
    input.Press(from);
    constexpr int kSteps = 10;
    // The finger moves in ten equal steps, one per frame, so the list sees a drag and not a jump:
    // a dx of -700 moves it 70 pixels at a time. The frame before the first move lets the press be
    // seen at its starting point.
    for (int i = 1; i <= kSteps; ++i) {
      Frames(1);
      input.MoveTo({from.x + dx * static_cast<float>(i) / kSteps, from.y});
    }
    input.Release({from.x + dx, from.y});
    // Four simulated seconds, enough for the list to stop moving before a test reads its position.
    Frames(240);
  }

  static std::string Text(int32_t id) { return Lobby::GetLocalString(id); }

  // Declared before session_ and so destroyed after it: the folder handed to the session outlives
  // the session.
  testsupport::TempDir dir_;
  std::unique_ptr<StageSession> session_;
  // The session's world owns the canvas and the lobby; both pointers are valid only from Boot
  // until TearDown resets session_.
  engine::Canvas* canvas_ = nullptr;
  Lobby* lobby_ = nullptr;
  DesktopLinkService links_;
};

// --- every part bound, and texts that fit ---

// Why a label does not fit its box ("" when it does): too tall or too wide as
// laid out, or a word wider than the box, which wrapping would break apart.
std::string Misfit(engine::Text& label, engine::Text& scratch) {
  const engine::Rect box = label.rectTransform()->rect();
  const engine::Vector2 size = label.layout().size();
  std::ostringstream why;
  // Half a unit of slack absorbs rounding: a box 100 wide accepts 100.4 but not 100.6.
  if (size.x > box.width + 0.5f || size.y > box.height + 0.5f) {
    why << "laid out " << size.x << " x " << size.y << " in a box of " << box.width << " x " << box.height;
    return why.str();
  }
  scratch.set_font(label.font());
  // Takes the size the layout ended up using, which is the size the player sees, so that a word is
  // measured as it is drawn.
  scratch.set_fontSize(label.layout().usedFontSize());
  std::istringstream words(label.text());
  // Splits at white space, so a text made only of spaces has no words to measure and passes here.
  for (std::string word; words >> word;) {
    scratch.set_text(word);
    // The scratch label must be set to overflow, as ExpectTextsFit does, so that the word is
    // measured on one line.
    if (scratch.preferredWidth() > box.width + 0.5f) {
      why << "\"" << word << "\" is " << scratch.preferredWidth() << " wide in a box of " << box.width;
      return why.str();
    }
  }
  return std::string();
}

// The parameter is the language code handed to Boot.
class LobbyLanguageTest : public LobbyTemplateTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void ExpectTextsFit(const char* when) {
    // Created outside the lobby's tree, so the loop below doesn't pick it up as one of the lobby's
    // labels.
    GameObject* scratchObject = GameObject::Create("Scratch");
    scratchObject->AddComponent<engine::RectTransform>();
    auto* scratch = scratchObject->AddComponent<engine::Text>();
    scratch->set_horizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
    int checked = 0;
    for (engine::Text* label : lobby_->gameObject()->GetComponentsInChildren<engine::Text>()) {
      // An empty label can't misfit, and leaving it out keeps the count below to labels that were
      // really measured.
      if (label->text().empty()) continue;
      ++checked;
      EXPECT_EQ(Misfit(*label, *scratch), "")
          << when << ": " << ObjectPath::FullPath(*label->gameObject()) << " \"" << label->text() << "\"";
    }
    // Guards against passing for lack of labels, as would happen if the lobby were hidden or its
    // texts were empty.
    EXPECT_GT(checked, 20) << when;
    // Removed at once, so that a second call in the same session starts without a leftover object.
    engine::DestroyImmediate(scratchObject);
  }
  OptionInLobby* Options() { return lobby_->gameObject()->GetComponentInChildren<OptionInLobby>(true); }
};

TEST_P(LobbyLanguageTest, BuildsWithEveryPartBound) {
  Boot(GetParam());
  EXPECT_TRUE(CommonResource::Instance()->templateStageItemInListItem);
  EXPECT_EQ(Lobby::singletonInstance(), lobby_);
  EXPECT_TRUE(lobby_->IsShowSelf());  // the game opens on it
  // Pairs each part with its name, so that a failure says which one is not bound.
  const struct {
    const char* name;
    bool bound;
  } parts[] = {
      {"buttonBossDungeon", bool(lobby_->buttonBossDungeon)},
      {"buttonTreasure", bool(lobby_->buttonTreasure)},
      {"buttonShop", bool(lobby_->buttonShop)},
      {"buttonSkill", bool(lobby_->buttonSkill)},
      {"buttonMerge", bool(lobby_->buttonMerge)},
      {"goNewMerge", bool(lobby_->goNewMerge)},
      {"goNewBossDungeon", bool(lobby_->goNewBossDungeon)},
      {"goNewSkill", bool(lobby_->goNewSkill)},
      {"goTreasureRemainTime", bool(lobby_->goTreasureRemainTime)},
      {"textTreasureRemainTime", bool(lobby_->textTreasureRemainTime)},
      {"stageScollView", bool(lobby_->stageScollView)},
      {"goInventoryAlmostFull", bool(lobby_->goInventoryAlmostFull)},
      {"textVersion", bool(lobby_->textVersion)},
      {"buttonCrossPromotion", bool(lobby_->buttonCrossPromotion)},
      {"option", Options() != nullptr},
  };
  for (const auto& p : parts) EXPECT_TRUE(p.bound) << p.name;
  OptionInLobby* o = Options();
  ASSERT_NE(o, nullptr);
  for (bool bound : {bool(o->buttonOption), bool(o->goMenu), bool(o->buttonFacebook),
                     bool(o->buttonCloudData), bool(o->buttonLanguage), bool(o->buttonBGM), bool(o->goBGMOn),
                     bool(o->goBGMOff), bool(o->buttonSFX), bool(o->goSFXOn), bool(o->goSFXOff)}) {
    EXPECT_TRUE(bound);
  }
  EXPECT_EQ(lobby_->textVersion->text(), "version:1.10.0");

  // Stage 21 is the first of the second episode, so Cell(1) is the current one and holds the
  // twenty stage buttons checked below.
  ShowAt(21);
  StageListItem* cell = Cell(1);
  ASSERT_NE(cell, nullptr);
  for (bool bound :
       {bool(cell->textEpisode), bool(cell->transItemRoot), bool(cell->goCleared), bool(cell->goUnlock),
        bool(cell->textUnlock), bool(cell->imageTile), bool(cell->goCommingSoon)}) {
    EXPECT_TRUE(bound);
  }
  // Has to stop the test on failure, as the name checks at the end use items 0 and 19.
  ASSERT_EQ(cell->listInItem().size(), 20u);
  for (const auto& item : cell->listInItem()) {
    ASSERT_TRUE(item);
    for (bool bound :
         {bool(item->textStage), bool(item->canvasGroup), bool(item->goBackgroundCurrent),
          bool(item->goBackground), bool(item->buttonStart), bool(item->goStage), bool(item->arrGoGift[0]),
          bool(item->arrGoGift[1]), bool(item->arrGoRect[0]), bool(item->arrGoRect[1])}) {
      EXPECT_TRUE(bound) << item->gameObject()->name();
    }
  }

  // Scripts find the parts by these names.
  EXPECT_EQ(Find("Lobby/Bottom/ButtonMerge"), lobby_->buttonMerge->gameObject());
  EXPECT_EQ(Find("Lobby/Bottom/ButtonShop"), lobby_->buttonShop->gameObject());
  EXPECT_EQ(Find("Lobby/Bottom/ButtonSkill"), lobby_->buttonSkill->gameObject());
  EXPECT_EQ(Find("Lobby/Bottom/ButtonTreasure"), lobby_->buttonTreasure->gameObject());
  EXPECT_EQ(Find("Lobby/Bottom/ButtonBossDungeon"), lobby_->buttonBossDungeon->gameObject());
  EXPECT_EQ(Find("Lobby/Top/ButtonCrossPromotion"), lobby_->buttonCrossPromotion->gameObject());
  EXPECT_EQ(Find("Lobby/Top/Option/ButtonOption"), o->buttonOption->gameObject());
  EXPECT_EQ(Find("Lobby/StageList/Content/Episode2/Items/Stage21"), cell->listInItem()[0]->gameObject());
  EXPECT_EQ(Find("Lobby/StageList/Content/Episode2/Items/Stage40"), cell->listInItem()[19]->gameObject());
}

TEST_P(LobbyLanguageTest, TextsFitTheirBoxes) {
  Boot(GetParam());
  // A running chest cool-down and the open menu, so that their texts show too.
  lobby_->treasureTimer = {[](int32_t) { return true; }, [](int32_t) { return 125.0f; }, nullptr};
  // Runs in the middle of the game and at stage 200, since the numbers and the episodes on show
  // differ between them.
  for (int32_t stage : {21, 200}) {
    ShowAt(stage);
    // The menu's labels are measured only once it is open, so it is opened again in each round.
    Options()->OnClickOption();
    Frames(1);
    ASSERT_TRUE(Options()->isOpen());
    ASSERT_TRUE(lobby_->goTreasureRemainTime->activeSelf());
    // 125 seconds from the timer above are 2 minutes and 5 seconds.
    EXPECT_EQ(lobby_->textTreasureRemainTime->text(), "02:05");
    for (const engine::Text* label : lobby_->goTreasureRemainTime->GetComponentsInChildren<engine::Text>()) {
      // Labels that hold a translated text keep their own words; every other label under this
      // object must show the time.
      if (dynamic_cast<const LocalizationText*>(label) == nullptr) {
        EXPECT_EQ(label->text(), "02:05");
      }
    }
    ExpectTextsFit(stage == 21 ? "stage 21" : "stage 200");
    lobby_->Hide();
  }
}

TEST_P(LobbyLanguageTest, AButtonWithoutItsScreenSaysSoInTheLanguageOfThePlayer) {
  Boot(GetParam());
  ShowAt(21);
  // Every lobby button has its screen now: the shop's template is taken away.
  ResourceManager::Instance()->arrResouce[static_cast<std::size_t>(E_Resource::PopupShop)] = {};
  // With its template gone the shop can't be built, so the tap has to end in the message popup.
  Tap(lobby_->buttonShop->gameObject());
  auto* message = PopupManager::Instance()->Get<PopupCommon>(E_Resource::PopupCommon);
  ASSERT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupCommon));
  const std::string expected = Text(StringId::LOBBY_SCREEN_COMING_SOON);
  const Table_stringtableRow* row =
      TableManager::Instance()->GetstringtableRow(StringId::LOBBY_SCREEN_COMING_SOON);
  ASSERT_NE(row, nullptr);
  // Checks the looked-up text against the table's own column. Without this, a lookup in the wrong
  // language would still match the popup, as both would be wrong in the same way. The parameter
  // becomes a string because comparing two char pointers would compare addresses.
  EXPECT_EQ(expected, std::string(GetParam()) == "ko" ? row->Korean : row->English);
  EXPECT_EQ(message->descText->text(), expected);
  // No entry for the shop may be left behind by the failed attempt.
  EXPECT_FALSE(PopupManager::Instance()->popups().count(E_Resource::PopupShop));
}

INSTANTIATE_TEST_SUITE_P(Languages, LobbyLanguageTest, ::testing::Values("en", "ko"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           // Test names may hold only letters, digits and underscores, so the
                           // languages get plain English names.
                           return std::string(i.param) == "ko" ? std::string("Korean")
                                                               : std::string("English");
                         });

// --- the stage list against the progress ---

bool Active(const engine::Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// At stage 21 one list shows all three states: episode 1 is cleared, episode 2 is current and
// episode 3 is locked.
TEST_F(LobbyTemplateTest, StageListShowsEarlierEpisodesClearedTheCurrentOnesStagesAndLaterOnesLocked) {
  Boot("en");
  ShowAt(21);
  StageScrollView* list = lobby_->stageScollView.get();
  const int32_t last = GameManager::Instance()->LastEpisode();
  // Indices 0 to last - 1 are episodes, and the cell at index last is the closing "coming soon"
  // one, which makes last + 1 cells.
  EXPECT_EQ(static_cast<int32_t>(list->cellData().size()), last + 1);
  const float step = LobbyTemplate::CELL_WIDTH + LobbyTemplate::CELL_SPACING;
  // The first episode rests at 0.2 of a cell's width, and each later one moves the content one
  // step to the left. With a width of 500 and a spacing of 20, say, episode 2 would rest at 100 -
  // 520 = -420.
  EXPECT_NEAR(list->transContent->localPosition().x, LobbyTemplate::CELL_WIDTH * 0.2f - step, 0.01f);

  StageListItem* cleared = Cell(0);
  ASSERT_NE(cleared, nullptr);
  EXPECT_TRUE(Active(cleared->goCleared));
  EXPECT_FALSE(Active(cleared->goUnlock));
  EXPECT_FALSE(cleared->transItemRoot->gameObject()->activeSelf());
  EXPECT_EQ(cleared->textEpisode->text(), Text(StringId::EPISODE_SHORT) + ".1");

  StageListItem* current = Cell(1);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->gameObject()->name(), "Episode2");
  EXPECT_FALSE(Active(current->goCleared));
  EXPECT_FALSE(Active(current->goUnlock));
  EXPECT_FALSE(Active(current->goCommingSoon));
  EXPECT_TRUE(current->transItemRoot->gameObject()->activeSelf());
  EXPECT_TRUE(current->imageTile->sprite() == CommonResource::Instance()->GetTileSprite(1)->spriteTile);
  ASSERT_EQ(current->listInItem().size(), 20u);
  for (int32_t i = 0; i < 20; ++i) {
    const StageItemInListItem& item = *current->listInItem()[static_cast<std::size_t>(i)];
    // Index 0 is stage 21 and index 19 is stage 40, the last of the episode.
    const int32_t stage = 21 + i;
    SCOPED_TRACE(stage);
    EXPECT_EQ(item.stage(), stage);
    EXPECT_EQ(item.textStage->text(), std::to_string(stage));
    // Asks for hidden labels too, so a wrong number can't wait unseen in a state that is switched
    // off at the moment.
    for (const engine::Text* label : item.gameObject()->GetComponentsInChildren<engine::Text>(true)) {
      EXPECT_EQ(label->text(), std::to_string(stage)) << "every label of the button shows its number";
    }
    EXPECT_EQ(item.gameObject()->name(), "Stage" + std::to_string(stage));
    // The player stands at 21, so that button alone is open; the other nineteen are dimmed and
    // can't be pressed.
    const bool locked = stage > 21;
    EXPECT_FLOAT_EQ(item.canvasGroup->alpha(), locked ? 0.5f : 1.0f);
    EXPECT_EQ(item.buttonStart->interactable(), !locked);
    EXPECT_EQ(item.goBackgroundCurrent->activeSelf(), !locked);
    EXPECT_EQ(item.goBackground->activeSelf(), locked);
    const bool gift = stage == 40;
    // The gift stage needs both gift marks, and no other stage may show the pair.
    EXPECT_EQ(item.arrGoGift[0]->activeSelf() && item.arrGoGift[1]->activeSelf(), gift);
    // Either frame will do for a plain stage, but the gift stage must show neither.
    EXPECT_EQ(item.arrGoRect[0]->activeSelf() || item.arrGoRect[1]->activeSelf(), !gift);
    EXPECT_TRUE(item.goStage->activeSelf());
  }
  // The grid sits on the floor picture in four rows of five, row by row.
  const engine::Vector3 first = current->listInItem()[0]->transform()->localPosition();
  const engine::Vector3 seventh = current->listInItem()[6]->transform()->localPosition();
  EXPECT_FLOAT_EQ(seventh.x - first.x, LobbyTemplate::STAGE_BUTTON_PITCH);
  // Index 6 is the second row and second column of a grid five wide, so it lies one pitch right
  // and one pitch down. Down is negative because y grows upwards.
  EXPECT_FLOAT_EQ(seventh.y - first.y, -LobbyTemplate::STAGE_BUTTON_PITCH);

  StageListItem* locked = Cell(2);
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(Active(locked->goUnlock));
  EXPECT_FALSE(Active(locked->goCleared));
  EXPECT_FALSE(locked->transItemRoot->gameObject()->activeSelf());
  // The locked cell is episode 3, but its text names episode 2, the one to be cleared first. The
  // next check pins the finished English sentence, so a fault in the shared lookup can't hide.
  EXPECT_EQ(locked->textUnlock->text(), Utility::UseStringBuilder(Text(StringId::EPISODE_LOCKED), 2));
  EXPECT_EQ(locked->textUnlock->text(), "Clear Episode 2 to unlock");
}

// While locked, the gift stage shows its number beside the gift; once it is current the number and
// the frame must go.
TEST_F(LobbyTemplateTest, AtStageFortyTheGiftStageIsCurrentAndShowsTheGiftAlone) {
  Boot("en");
  ShowAt(40);
  StageListItem* current = Cell(1);
  ASSERT_NE(current, nullptr);
  const StageItemInListItem& gift = *current->listInItem()[19];
  EXPECT_EQ(gift.stage(), 40);
  EXPECT_TRUE(gift.goBackgroundCurrent->activeSelf());
  EXPECT_TRUE(gift.buttonStart->interactable());
  EXPECT_TRUE(gift.arrGoGift[0]->activeSelf());
  EXPECT_FALSE(gift.arrGoRect[0]->activeSelf());
  EXPECT_FALSE(gift.goStage->activeSelf());
  const StageItemInListItem& before = *current->listInItem()[18];
  // Stage 39 is already won: it stays bright and can be played again, but without the background
  // of the current stage.
  EXPECT_FLOAT_EQ(before.canvasGroup->alpha(), 1.0f);
  EXPECT_TRUE(before.buttonStart->interactable());
  EXPECT_TRUE(before.goBackground->activeSelf());
  EXPECT_FALSE(before.goBackgroundCurrent->activeSelf());
}

TEST_F(LobbyTemplateTest, TheCellPastTheLastEpisodeAlwaysSaysComingSoon) {
  Boot("en");
  const int32_t last = GameManager::Instance()->LastEpisode();
  ShowAt(200);  // the last episode
  StageListItem* end = Cell(last);
  ASSERT_NE(end, nullptr) << "the last cell is in view at the last episode";
  EXPECT_TRUE(Active(end->goCommingSoon));
  for (int32_t stage : {1, 21, 200}) {
    ShowAt(stage);
    // Uses whichever cell is first in view, as the one at index last need not exist when the
    // player is far from the end.
    StageListItem* cell = Cell(lobby_->stageScollView->firstVisibleIndex());
    ASSERT_NE(cell, nullptr);
    // Gives the same cell the closing entry and then episode 1. A cell object can be filled again
    // with other data, so the sign has to switch off as well as on, whatever the player's
    // progress.
    cell->UpdateContent(StageListData{last});
    EXPECT_TRUE(Active(cell->goCommingSoon)) << stage;
    cell->UpdateContent(StageListData{0});
    EXPECT_FALSE(Active(cell->goCommingSoon)) << stage;
  }
}

TEST_F(LobbyTemplateTest, DraggingTheListBringsInLaterEpisodesAndItSpringsBackAtTheEnds) {
  Boot("en");
  ShowAt(21);
  StageScrollView* list = lobby_->stageScollView.get();
  const float start = list->transContent->localPosition().x;
  DragList(-700.0f);
  const float moved = list->transContent->localPosition().x;
  // The content must follow the finger to the left by more than 500 of its own units; the drag
  // itself is 700 screen pixels.
  EXPECT_LT(moved, start - 500.0f);
  const int32_t first = list->firstVisibleIndex();
  EXPECT_GE(first, 2);
  GameObject* shown = list->CellForIndex(first);
  ASSERT_NE(shown, nullptr);
  // The cell has to be named after the episode it now shows: index 2 is Episode3.
  EXPECT_EQ(shown->name(), "Episode" + std::to_string(first + 1));

  ShowAt(1);  // the first episode rests at the start of the window
  const float home = list->transContent->localPosition().x;
  // Index 0 has no step taken off, so the content rests at the bare 0.2 of a cell's width.
  EXPECT_NEAR(home, LobbyTemplate::CELL_WIDTH * 0.2f, 0.01f);
  DragList(300.0f);
  // There is nothing before the first episode, so the list has to return to its resting place; one
  // unit is allowed for the end of the spring's movement.
  EXPECT_NEAR(list->transContent->localPosition().x, home, 1.0f);
}

// --- leaving the lobby ---

TEST_F(LobbyTemplateTest, TappingTheCurrentStageStartsItAndALockedOneDoesNothing) {
  Boot("en");
  ShowAt(21);
  // No stage has number 0, so any stage started by a tap would show as a change.
  UserInfoManager::Instance().set_playStage(0);
  GameObject* locked = Find("Lobby/StageList/Content/Episode2/Items/Stage22");
  ASSERT_NE(locked, nullptr);
  // Sends the tap straight to the input, without the hit check of the Tap helper: what lies under
  // the finger doesn't matter here, only that nothing starts.
  session_->host().simulatedInput().Tap(canvas_->rootCanvas()->WorldToScreenPoint(
      {locked->transform()->position().x, locked->transform()->position().y}));
  Frames(3);
  EXPECT_EQ(UserInfoManager::Instance().playStage(), 0);
  EXPECT_TRUE(lobby_->IsShowSelf());

  Tap(Find("Lobby/StageList/Content/Episode2/Items/Stage21"));
  EXPECT_EQ(UserInfoManager::Instance().playStage(), 21);
  EXPECT_FALSE(lobby_->IsShowSelf());
  EXPECT_FALSE(TopGoodsUI::Instance()->gameObject()->activeSelf());
  Game* game = Game::Instance();
  EXPECT_TRUE(game->IsShow());
  EXPECT_EQ(game->eGameMode(), Game::E_GameMode::NORMAL);
  // The stage is prepared but not yet running; the ready popup checked below is open at this
  // point.
  EXPECT_EQ(game->eState(), Game::E_State::READY);
  EXPECT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupGameReady));
}

TEST_F(LobbyTemplateTest, StoreAndSocialLinksAreRecordedAndLoggedNotOpened) {
  // Made before Boot so that it also catches what is logged while the game starts.
  gametest::LogCapture log;
  Boot("en");
  ShowAt(21);
  Tap(lobby_->buttonCrossPromotion->gameObject());
  // The menu has to be opened first: Find returns active objects only, so the button inside it
  // would not be found and Tap would fail.
  Tap(Find("Lobby/Top/Option/ButtonOption"));
  Tap(Find("Lobby/Top/Option/Menu/ButtonFacebook"));
  // Compares the whole list, so a missing link, an extra one or a changed order fails.
  EXPECT_EQ(links_.openedLinks(), (std::vector<std::string>{"market://details?id=com.fennrick.tilecanyon",
                                                            OptionInLobby::FACEBOOK_PAGE_URL}));
  int logged = 0;
  // Each matching line adds one. The store link must be logged exactly once, so a repeated line
  // fails as well as a missing one.
  for (const std::string& line : log.others) logged += line.find("market://details?id=") != std::string::npos;
  EXPECT_EQ(logged, 1);
}

}  // namespace
