/*
 * Drives the merge popup of a booted stage session and compares three views of the result: the
 * pieces on the board, the live power records and the records read back from disk. A test boots,
 * writes records into the save data, opens the popup, then acts through drags, popup clicks or
 * simulated finger input, stepping frames by hand in between. That order matters, because the
 * board is built from the records when the popup opens, and a glide or merge needs stepped frames
 * to run. Two parameterised suites run tables of drops and automatic merges over the same fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/stage/StageBotRun.h"
#include "content/stage/StageSession.h"
#include "engine/core/GameObject.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "game/data/StringId.h"
#include "game/framework/CommonResource.h"
#include "game/framework/E_Ability.h"
#include "game/lobby/Lobby.h"
#include "game/merge/AbilitySlot.h"
#include "game/merge/MergeInventory.h"
#include "game/merge/MergeObject.h"
#include "game/merge/MergeTile.h"
#include "game/merge/PopupMerge.h"
#include "game/save/MergeData.h"
#include "game/save/MergeObjectData.h"
#include "game/save/PrefsManager.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameManager.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"
#include "support/TempDir.h"

// The merge screen as the game builds it, in a booted headless world: items
// dragged by the player, sorting, the automatic merge, the notices and what is
// saved. Each case seeds the power inventory before the screen is first made.
namespace {

using namespace Vellmora;
using content::StageSession;

// Game time per step, so Frames(30) is half a simulated second however fast the test really runs.
constexpr double kFrame = 1.0 / 60.0;
// Used as both row and column, this marks a record as lying in the ability slot rather than on a
// tile.
constexpr int32_t SLOT = MergeObjectData::SLOT;

// One power record to write before the screen opens. The order in a list matters: records are
// appended in turn, and where two claim the same place the earlier one is expected to keep it.
struct Seed {
  int32_t level;
  int32_t row;
  int32_t column;
};

class MergeBoardTest : public ::testing::Test {
 protected:
  // Ends the session while the temporary directory still exists. The popup, board and canvas
  // pointers must not be used after this.
  void TearDown() override { session_.reset(); }

  // Keeps the session's files in this test's own directory, so no board carries over from another
  // case. A failed assertion returns from this helper but not from the test that called it.
  void Boot() {
    StageSession::Options o = stagetest::TestOptions(dir_.str(), 4242);
    o.popups = true;
    o.lessons = false;  // a player past the lessons: the merge lessons have their own tests
    session_ = std::make_unique<StageSession>(o);
    ASSERT_TRUE(session_->Boot()) << session_->error();
    Frames(2);
  }

  static MergeData& Merge() { return *UserInfoManager::Instance().mergeData(); }
  static MergeAbilityData& Power() { return *Merge().GetrMergeAbilityData(E_Ability::POWER); }

  // AddMergeObject takes just a level, so the new record is fetched from the end of the list and
  // its position is written over. The position is not checked here, which lets a test plant
  // records off the grid or two on one tile.
  static void SeedPower(const std::vector<Seed>& seeds) {
    for (const Seed& s : seeds) {
      ASSERT_TRUE(Power().AddMergeObject(s.level));
      MergeObjectData* record = Power().mergeObjectDataList[Power().Count() - 1].get();
      record->row = s.row;
      record->column = s.column;
    }
  }

  // Points board_ at the power board whatever kind is opened. A test of another kind must set
  // board_ to its own board before using At, InSlot, TileAt or SlotAt. The 40 frames, two thirds
  // of a second, let the screen settle before positions are read.
  void Open(E_Ability kind = E_Ability::POWER) {
    popup_ = PopupManager::Instance()->Show<PopupMerge>(E_Resource::PopupMerge);
    ASSERT_NE(popup_, nullptr);
    popup_->SetData(kind);
    board_ = popup_->GetMergeInventory(E_Ability::POWER);
    ASSERT_NE(board_, nullptr);
    canvas_ = popup_->GetComponentInParent<engine::Canvas>()->rootCanvas();
    Frames(40);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) session_->host().Step(kFrame);
  }

  // Tiles and pieces give world positions while presses and drags take screen points, so both ends
  // of a drag go through this conversion.
  engine::Vector2 Screen(engine::Vector3 world) const {
    return canvas_->WorldToScreenPoint({world.x, world.y});
  }

  // A finger drag of the item to a world point, in small steps, then time to settle.
  void Drag(MergeObject* item, engine::Vector3 to) {
    ASSERT_NE(item, nullptr);
    const engine::Vector2 from = Screen(item->cachedTransform()->position());
    const engine::Vector2 end = Screen(to);
    // Hands the point straight to the piece, without a hit test by the event system; the tests
    // that use SimulatedInput cover that path.
    item->PressAt(from);
    constexpr int kSteps = 12;
    // Step i covers i/12 of the way: over a distance of 120 that is 10, 20 and so on, ending at
    // exactly 120. A frame runs before each move but not between the last move and the release.
    for (int i = 1; i <= kSteps; ++i) {
      Frames(1);
      item->DragTo(from + (end - from) * (static_cast<float>(i) / kSteps));
    }
    item->Release();
    Frames(30);
  }

  engine::Vector3 TileAt(int32_t row, int32_t column) const {
    return board_->GetTile(row, column)->cachedTransform()->position();
  }
  engine::Vector3 SlotAt() const { return board_->abilitySlot->cachedTransform()->position(); }
  MergeObject* At(int32_t row, int32_t column) const { return board_->GetObjectAt(row, column); }
  MergeObject* InSlot() const { return board_->abilitySlot->GetMergeObject(); }
  // Gives 0 for an empty tile, which the drop table uses to say that a piece has gone.
  int32_t LevelAt(int32_t row, int32_t column) const {
    MergeObject* item = At(row, column);
    return item != nullptr ? item->level() : 0;
  }

  // Steps for at most 3000 frames, 50 simulated seconds, so a merge that hangs fails the assertion
  // instead of looping forever. The 20 extra frames let the last movement finish before a test
  // looks at the board.
  void WaitAutoMerge() {
    for (int i = 0; i < 3000 && MergeInventory::isAutoMerging(); ++i) Frames(1);
    ASSERT_FALSE(MergeInventory::isAutoMerging());
    Frames(20);
  }

  // The row index runs fastest, so [0, 0], [1, 0], [2, 0] come before [0, 1]. Empty tiles are
  // skipped and the slot is not visited, so its level has to be checked separately.
  std::vector<int32_t> BoardLevels() const {
    std::vector<int32_t> levels;
    for (int32_t c = 0; c < MergeInventory::MERGE_VERT_TILE_COUNT; ++c)
      for (int32_t r = 0; r < MergeInventory::MERGE_HORI_TILE_COUNT; ++r)
        if (MergeObject* item = At(r, c)) levels.push_back(item->level());
    return levels;
  }

  // The power records as a fresh load of the saved file gives them.
  static std::vector<MergeObjectData> Reloaded() {
    // A second MergeData reads the files itself, so a change that lives in memory but was not
    // saved shows up as a difference. The records are copied out because this object is gone on
    // return.
    MergeData fresh;
    fresh.Initialize();
    std::vector<MergeObjectData> out;
    for (const auto& record : fresh.GetrMergeAbilityData(E_Ability::POWER)->mergeObjectDataList)
      out.push_back(*record);
    return out;
  }

  // Members are destroyed in reverse order, so the directory outlasts the session that uses it.
  testsupport::TempDir dir_;
  std::unique_ptr<StageSession> session_;
  // Not owned: these three are filled by Open and point into objects of the running session.
  PopupMerge* popup_ = nullptr;
  MergeInventory* board_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
};

// --- dropping a dragged item ---

enum class Drop { OnOther, OnFreeTile, OnSlot, OffBoard, OverOtherAndFreeTile };

// One row of the drop table. The second piece, where there is one on the board, lies on [1, 0],
// and [5, 5] serves as the free tile, so a row that drops there must not seed it.
struct DropCase {
  const char* name;
  std::vector<Seed> seeds;  // the dragged item first, at [0, 0]
  Drop drop;
  // After the drop: the levels at [0,0], at [1,0], at [5,5], in the slot (0 = none), and "power_lv".
  int32_t at00, at10, at55, slot, powerLv;
  bool maxLevelMessage;
};

class MergeDropTest : public MergeBoardTest, public ::testing::WithParamInterface<DropCase> {};

// Does one drag and then applies the same checks to every row: the levels on three tiles and in
// the slot, the equipped level, the message, and the saved records.
TEST_P(MergeDropTest, FollowsTheDropRules) {
  const DropCase& c = GetParam();
  Boot();
  SeedPower(c.seeds);
  Open();
  MergeObject* dragged = At(0, 0);
  ASSERT_NE(dragged, nullptr);
  engine::Vector3 to{};
  switch (c.drop) {
    case Drop::OnOther:
      to = TileAt(1, 0);
      break;
    case Drop::OnFreeTile:
      to = TileAt(5, 5);
      break;
    case Drop::OnSlot:
      to = SlotAt();
      break;
    // Most of the way from the item at [1, 0] towards the free tile [2, 0]: the box touches both.
    case Drop::OverOtherAndFreeTile:
      to = TileAt(1, 0) + (TileAt(2, 0) - TileAt(1, 0)) * 0.45f;
      break;
    // Between the slot strip and the board's top row: no tile, no item, no slot.
    case Drop::OffBoard:
      to = (TileAt(9, 13) + SlotAt()) * 0.5f + engine::Vector3{0.0f, 20.0f, 0.0f};
      break;
  }
  Drag(dragged, to);
  EXPECT_EQ(LevelAt(0, 0), c.at00);
  EXPECT_EQ(LevelAt(1, 0), c.at10);
  EXPECT_EQ(LevelAt(5, 5), c.at55);
  EXPECT_EQ(InSlot() != nullptr ? InSlot()->level() : 0, c.slot);
  // The equipped level follows the slot, not the board: TopLevelRefuses has two pieces of level 30
  // and still expects 1, because its slot is empty. The live value and the stored preference must
  // agree, and a preference that was not written reads as the default 1.
  EXPECT_EQ(UserInfoManager::Instance().powerLevel(), c.powerLv);
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::POWER_LV, 1), c.powerLv);
  // A glide back ends where the item started.
  if (MergeObject* back = At(0, 0)) {
    const engine::Vector3 p = back->cachedTransform()->position();
    EXPECT_NEAR(p.x, TileAt(0, 0).x, 0.5f);
    EXPECT_NEAR(p.y, TileAt(0, 0).y, 0.5f);
  }
  const bool message = PopupManager::Instance()->IsShow(E_Resource::PopupCommon);
  EXPECT_EQ(message, c.maxLevelMessage);
  if (c.maxLevelMessage) {
    auto* common = PopupManager::Instance()->Get<PopupCommon>(E_Resource::PopupCommon);
    // Looks for the top level's number alone, so the wording around it is free to change.
    EXPECT_NE(common->descText->text().find("30"), std::string::npos) << common->descText->text();
  }
  // The board after the drop is what a reload of the file gives.
  int32_t placed = 0;
  // Counts saved records that have a place. Equality with the live count means that no piece was
  // saved without one. SlotEquips has its single record in the slot, so the slot must count as a
  // place too.
  for (const MergeObjectData& r : Reloaded()) placed += r.IsLocated() ? 1 : 0;
  EXPECT_EQ(placed, Power().Count());
  EXPECT_EQ(static_cast<int32_t>(Reloaded().size()), Power().Count());
}

// In SameLevelMerges 3 and 3 become one 4 on [1, 0] and [0, 0] empties. With 3 on 4 the levels
// differ, so both stay. In SlotSwaps the 9 enters the slot and the 7 takes the tile the 9 came
// from. Two 30s are equal but cannot go higher, so they stay apart and the message appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeDropTest,
    ::testing::Values(
        DropCase{"SameLevelMerges", {{3, 0, 0}, {3, 1, 0}}, Drop::OnOther, 0, 4, 0, 0, 1, false},
        DropCase{"OtherLevelGlidesBack", {{3, 0, 0}, {4, 1, 0}}, Drop::OnOther, 3, 4, 0, 0, 1, false},
        DropCase{
            "MergeWinsOverMove", {{3, 0, 0}, {3, 1, 0}}, Drop::OverOtherAndFreeTile, 0, 4, 0, 0, 1, false},
        DropCase{"FreeTileMoves", {{3, 0, 0}, {4, 1, 0}}, Drop::OnFreeTile, 0, 4, 3, 0, 1, false},
        DropCase{"SlotEquips", {{5, 0, 0}}, Drop::OnSlot, 0, 0, 0, 5, 5, false},
        DropCase{"SlotSwaps", {{9, 0, 0}, {7, SLOT, SLOT}}, Drop::OnSlot, 7, 0, 0, 9, 9, false},
        DropCase{"OffBoardGlidesBack", {{3, 0, 0}}, Drop::OffBoard, 3, 0, 0, 0, 1, false},
        DropCase{"TopLevelRefuses", {{30, 0, 0}, {30, 1, 0}}, Drop::OnOther, 30, 30, 0, 0, 1, true}),
    [](const ::testing::TestParamInfo<DropCase>& p) { return std::string(p.param.name); });

// Unequipping has to undo what equipping did: with nothing in the slot the player is back at level
// 1, even though the level 6 piece is still on the board.
TEST_F(MergeBoardTest, DraggingTheSlotItemOutEmptiesTheSlotAndDropsTheLevel) {
  Boot();
  SeedPower({{6, SLOT, SLOT}});
  Open();
  ASSERT_NE(InSlot(), nullptr);
  EXPECT_EQ(UserInfoManager::Instance().powerLevel(), 6);
  Drag(InSlot(), TileAt(4, 4));
  EXPECT_EQ(InSlot(), nullptr);
  EXPECT_EQ(LevelAt(4, 4), 6);
  EXPECT_EQ(UserInfoManager::Instance().powerLevel(), 1);
  // The level fell from 6 to 1, so the slot reports a change below zero.
  EXPECT_LT(board_->abilitySlot->lastChange(), 0.0f);
  EXPECT_TRUE(board_->abilitySlot->goDragHere->activeSelf());
}

// Two level 2 pieces merge on [3, 4], so three records become two. The merged record has level 3
// and the position of the drop target, and the untouched level 1 record still follows it in the
// list.
TEST_F(MergeBoardTest, AMergeIsSavedAndAReloadGivesTheSameBoard) {
  Boot();
  SeedPower({{2, 0, 0}, {2, 3, 4}, {1, 6, 7}});
  Open();
  Drag(At(0, 0), TileAt(3, 4));
  const std::vector<MergeObjectData> records = Reloaded();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].level, 3);
  EXPECT_EQ(records[0].row, 3);
  EXPECT_EQ(records[0].column, 4);
  EXPECT_EQ(records[1].level, 1);
  EXPECT_EQ(records[1].row, 6);
  EXPECT_EQ(records[1].column, 7);
  // A move is saved on release too.
  Drag(At(6, 7), TileAt(8, 8));
  EXPECT_EQ(Reloaded()[1].row, 8);
  EXPECT_EQ(Reloaded()[1].column, 8);
}

// The slot's level also picks the picture on the result ball. An empty slot counts as level 1, so
// the picture must go back to that of level 1 and not keep the one of level 5.
TEST_F(MergeBoardTest, EmptyingTheRateOfFireSlotShowsTheFirstLevelPicture) {
  Boot();
  MergeAbilityData& kind = *Merge().GetrMergeAbilityData(E_Ability::RATE_OF_FIRE);
  ASSERT_TRUE(kind.AddMergeObject(5));
  kind.mergeObjectDataList[0]->row = SLOT;
  kind.mergeObjectDataList[0]->column = SLOT;
  Open(E_Ability::RATE_OF_FIRE);
  // Open left board_ on the power board; without this line InSlot would look in the wrong slot.
  board_ = popup_->GetMergeInventory(E_Ability::RATE_OF_FIRE);
  const CommonResource& common = *CommonResource::singletonInstance();
  EXPECT_EQ(UserInfoManager::Instance().rateOfFireLevel(), 5);
  EXPECT_TRUE(popup_->mergeResultBall->imageRateOfFire->sprite() ==
              *common.GetAbilitySprite(E_Ability::RATE_OF_FIRE, 5));
  Drag(InSlot(), TileAt(2, 2));
  EXPECT_EQ(UserInfoManager::Instance().rateOfFireLevel(), 1);
  EXPECT_TRUE(popup_->mergeResultBall->imageRateOfFire->sprite() ==
              *common.GetAbilitySprite(E_Ability::RATE_OF_FIRE, 1));
}

// Equipping a speed piece reaches beyond the popup: the texture is set on the trail material held
// by CommonResource, and the level goes into the preferences.
TEST_F(MergeBoardTest, TheSpeedSlotSetsTheBallTrail) {
  Boot();
  MergeAbilityData& kind = *Merge().GetrMergeAbilityData(E_Ability::SPEED);
  ASSERT_TRUE(kind.AddMergeObject(4));
  kind.mergeObjectDataList[0]->row = 0;
  kind.mergeObjectDataList[0]->column = 0;
  Open(E_Ability::SPEED);
  board_ = popup_->GetMergeInventory(E_Ability::SPEED);
  Drag(At(0, 0), SlotAt());
  const CommonResource& common = *CommonResource::singletonInstance();
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::SPEED_LV, 1), 4);
  EXPECT_TRUE(common.matBallTrail->mainTexture == *common.GetAbilitySprite(E_Ability::SPEED, 4));
}

// An equipped piece must outlive the hiding of its board on screen, yet not be draggable from
// another tab. On return it has to be an ordinary piece of its board again.
TEST_F(MergeBoardTest, TheSlotItemOfAHiddenBoardStaysInViewAndOutOfReach) {
  Boot();
  SeedPower({{6, SLOT, SLOT}, {2, 0, 0}});
  Open();
  MergeObject* equipped = InSlot();
  ASSERT_NE(equipped, nullptr);
  popup_->OnClickTab(1);
  Frames(20);
  EXPECT_FALSE(board_->gameObject()->activeSelf());
  // The board is inactive at this point, so the piece can be active in the hierarchy only if it
  // hangs under some other parent meanwhile.
  EXPECT_TRUE(equipped->gameObject()->activeInHierarchy());
  EXPECT_FALSE(equipped->boxCollider->enabled());
  // Calls the piece directly, so this shows that the piece itself refuses the press; the disabled
  // collider is checked apart from it.
  equipped->PressAt(Screen(equipped->cachedTransform()->position()));
  EXPECT_FALSE(equipped->isDragged());
  popup_->OnClickTab(0);
  Frames(20);
  EXPECT_TRUE(equipped->boxCollider->enabled());
  // Back under the board's own parent, or later drags and tab changes would work on a piece that
  // is outside its board.
  EXPECT_EQ(equipped->cachedTransform()->parent(), board_->transParentMergeObject.get());
  Drag(At(0, 0), TileAt(3, 3));
  EXPECT_EQ(LevelAt(3, 3), 2);
  EXPECT_EQ(InSlot(), equipped);
}

// --- the finger, through the event system ---

TEST_F(MergeBoardTest, AFingerTakesAPieceByItsColliderAndLiftsItOnTheHighlightLayer) {
  Boot();
  SeedPower({{3, 0, 0}, {3, 1, 0}});
  Open();
  MergeObject* piece = At(0, 0);
  ASSERT_NE(piece, nullptr);
  const int ui = engine::LayerMask::NameToLayer("UI");
  const int highlight = engine::LayerMask::NameToLayer("Highlight");
  ASSERT_EQ(piece->gameObject()->layer(), ui);
  engine::SimulatedInput& finger = session_->host().simulatedInput();
  const engine::Vector2 from = Screen(TileAt(0, 0));
  const engine::Vector2 to = Screen(TileAt(1, 0));
  // Input is picked up while a frame runs, so one frame has to pass before the piece can be seen
  // as dragged.
  finger.Press(from);
  Frames(1);
  ASSERT_TRUE(piece->isDragged());
  EXPECT_EQ(piece->gameObject()->layer(), highlight);
  EXPECT_EQ(piece->imageObject->gameObject()->layer(), highlight) << "its pictures too";
  // Drawn by the camera of the screen's canvases, which sees both layers.
  engine::Camera* camera = popup_->GetComponentInParent<engine::Canvas>()->rootCanvas()->worldCamera();
  ASSERT_NE(camera, nullptr);
  // The culling mask has one bit per layer number. A piece moved to a layer whose bit is missing
  // would vanish for as long as it is dragged.
  EXPECT_NE(camera->cullingMask() & (1u << highlight), 0u);
  EXPECT_NE(camera->cullingMask() & (1u << ui), 0u);
  // The box has another size while dragged, which changes what the piece touches, and it must
  // return to COLLIDER_SIZE after the release.
  EXPECT_EQ(piece->boxCollider->size().x, MergeObject::COLLIDER_SIZE_DRAG);
  for (int i = 1; i <= 10; ++i) {
    finger.MoveTo(from + (to - from) * (static_cast<float>(i) / 10.0f));
    Frames(1);
  }
  // The piece under the finger has to be chosen as the partner before the release, since the
  // release acts on this selection.
  ASSERT_EQ(piece->selectedObjects().size(), 1u);
  EXPECT_EQ(piece->selectedObjects()[0], At(1, 0));
  finger.Release(to);
  Frames(30);
  EXPECT_EQ(LevelAt(1, 0), 4);
  EXPECT_EQ(At(0, 0), nullptr);
  // The piece has been merged by now and its tile is empty, but the object is still there to be
  // read. Its layer and box size must be reset even so.
  EXPECT_EQ(piece->gameObject()->layer(), ui) << "put down on its own layer";
  EXPECT_EQ(piece->boxCollider->size().x, MergeObject::COLLIDER_SIZE);
}

TEST_F(MergeBoardTest, AMessageOverTheBoardKeepsTheFingerOffThePieces) {
  Boot();
  SeedPower({{3, 0, 0}});
  Open();
  // Opens the message through the slot's own help button, so the popup lies over the board in the
  // way a player would meet it.
  board_->abilitySlot->OnClickQMark();
  Frames(30);
  ASSERT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupCommon));
  MergeObject* piece = At(0, 0);
  engine::SimulatedInput& finger = session_->host().simulatedInput();
  finger.Press(Screen(TileAt(0, 0)));
  Frames(2);
  EXPECT_FALSE(piece->isDragged());
  finger.Release(Screen(TileAt(0, 0)));
  Frames(2);
}

// --- sorting ---

TEST_F(MergeBoardTest, SortPutsTheHighestFirstInScanOrderAndSaves) {
  Boot();
  SeedPower({{3, 4, 4}, {8, 9, 13}, {5, 0, 7}});
  Open();
  // The levels 8, 5 and 3 move to [0, 0], [1, 0] and [2, 0]. No frames are stepped before the
  // checks, so both the new places and the save must be done when Sort returns.
  board_->Sort();
  EXPECT_EQ(LevelAt(0, 0), 8);
  EXPECT_EQ(LevelAt(1, 0), 5);
  EXPECT_EQ(LevelAt(2, 0), 3);
  EXPECT_EQ(At(4, 4), nullptr);
  const std::vector<MergeObjectData> records = Reloaded();
  for (const MergeObjectData& r : records) {
    EXPECT_EQ(r.column, 0);
    EXPECT_EQ(r.row, r.level == 8 ? 0 : (r.level == 5 ? 1 : 2));
  }
}

// --- the automatic merge ---

struct AutoCase {
  const char* name;
  std::vector<Seed> seeds;
  std::vector<int32_t> board;  // levels left on the board, in scan order
  int32_t slot;
};

class MergeAutoTest : public MergeBoardTest, public ::testing::WithParamInterface<AutoCase> {};

// Compares the whole board and not just the slot, so a piece lost or left over by the merge shows
// up.
TEST_P(MergeAutoTest, EndsWithTheBestItemInTheSlot) {
  const AutoCase& c = GetParam();
  Boot();
  SeedPower(c.seeds);
  Open();
  board_->AutoMerge();
  WaitAutoMerge();
  EXPECT_EQ(BoardLevels(), c.board);
  ASSERT_NE(InSlot(), nullptr);
  EXPECT_EQ(InSlot()->level(), c.slot);
  EXPECT_EQ(UserInfoManager::Instance().powerLevel(), c.slot);
  // The extra one is the piece in the slot, which BoardLevels leaves out.
  EXPECT_EQ(static_cast<int32_t>(Reloaded().size()), static_cast<int32_t>(c.board.size()) + 1);
}

// FourFives goes 5+5=6 twice, then 6+6=7, and the 7 fills the empty slot. ThreeOnes makes one 2
// for the slot and leaves a 1 without a partner. A 9 swaps with a 7 in the slot but merges with a
// 9 there into 10. In TopLevelStays the 30s neither merge nor move, and the slot keeps its 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeAutoTest,
    ::testing::Values(AutoCase{"ThreeOnes", {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}}, {1}, 2},
                      AutoCase{"FourFives", {{5, 0, 0}, {5, 1, 0}, {5, 2, 0}, {5, 3, 0}}, {}, 7},
                      AutoCase{"BetterItemSwapsIn", {{9, 0, 0}, {7, SLOT, SLOT}}, {7}, 9},
                      AutoCase{"EqualItemMergesIntoTheSlot", {{9, 0, 0}, {9, SLOT, SLOT}}, {}, 10},
                      AutoCase{"TopLevelStays", {{30, 0, 0}, {30, 1, 0}, {2, SLOT, SLOT}}, {30, 30}, 2}),
    [](const ::testing::TestParamInfo<AutoCase>& p) { return std::string(p.param.name); });

// Closing or leaving in the middle of a merge would pull the board away from under it, so these
// presses must do nothing. The last click on the X shows that the block ends with the merge.
TEST_F(MergeBoardTest, TheScreenDoesNotCloseOrShareDuringAnAutomaticMerge) {
  Boot();
  SeedPower({{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}});
  Open();
  popup_->OnClickAutoMerge();
  ASSERT_TRUE(MergeInventory::isAutoMerging());
  popup_->OnClickX();
  popup_->AndroidBackButton();
  popup_->OnClickShare();
  popup_->OnClickShop();
  Frames(2);
  EXPECT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupMerge));
  EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupCommon));
  EXPECT_TRUE(board_->gameObject()->activeSelf());
  WaitAutoMerge();
  popup_->OnClickX();
  Frames(60);
  EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupMerge));
}

TEST_F(MergeBoardTest, HidingTheBoardMidMergeFreesTheScreen) {
  Boot();
  SeedPower({{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}});
  Open();
  board_->AutoMerge();
  Frames(3);
  ASSERT_TRUE(MergeInventory::isAutoMerging());
  // The merging flag is shared by the boards, so hiding a board that is not merging must leave it
  // set.
  popup_->GetMergeInventory(E_Ability::SPEED)->Hide();
  EXPECT_TRUE(MergeInventory::isAutoMerging()) << "only the merging board's hiding ends it";
  board_->Hide();
  EXPECT_FALSE(MergeInventory::isAutoMerging());
  // A piece left marked as merging would still be out of use when the board is shown again.
  for (const auto& item : board_->pool()) EXPECT_FALSE(item->isAutoMerging());
  popup_->OnClickTab(0);
  Frames(30);
  EXPECT_TRUE(board_->gameObject()->activeSelf());
  // The X is ignored while the shared flag is set, so a flag left behind by the hidden board would
  // keep the popup open for good.
  popup_->OnClickX();
  Frames(60);
  EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupMerge));
}

// --- notices ---

TEST_F(MergeBoardTest, FullAndAlmostFullNotices) {
  Boot();
  const int32_t almost = MergeAbilityData::CAPACITY - GameManager::Instance()->inventoryAlmostFullRemain;
  // Keeps almost - 1, the number of HP pieces, at one or more.
  ASSERT_GT(almost, 1);
  Merge().AddMergeObjects(E_Ability::POWER, 1, MergeAbilityData::CAPACITY, false);
  Merge().AddMergeObjects(E_Ability::SPEED, 1, almost, false);
  // One piece below the limit: power is full, speed sits exactly on the limit and HP just under
  // it, so three tabs cover both edges of the notice.
  Merge().AddMergeObjects(E_Ability::HP, 1, almost - 1, false);
  Open(E_Ability::POWER);
  ASSERT_TRUE(popup_->goInventoryFull->activeSelf());
  EXPECT_EQ(popup_->textInventoryFull->text(), Lobby::GetLocalString(StringId::INVENTORY_FULL));
  // 140 on the tiles; the one left over waits for room.
  EXPECT_EQ(BoardLevels().size(), 140u);
  popup_->OnClickTab(1);
  ASSERT_TRUE(popup_->goInventoryFull->activeSelf());
  EXPECT_EQ(popup_->textInventoryFull->text(), Lobby::GetLocalString(StringId::INVENTORY_ALMOST_FULL));
  popup_->OnClickTab(3);
  EXPECT_FALSE(popup_->goInventoryFull->activeSelf());
  popup_->OnClickTab(0);
  popup_->OnClickAutoMerge();
  // Checked without stepping a frame: the notice goes as the merge starts, not when it has made
  // room.
  EXPECT_FALSE(popup_->goInventoryFull->activeSelf());
}

TEST_F(MergeBoardTest, OpeningWithNoKindShowsThePowerBoard) {
  Boot();
  Open(E_Ability::NONE);
  EXPECT_EQ(popup_->selectIndex(), 0);
  EXPECT_TRUE(board_->gameObject()->activeSelf());
  EXPECT_FALSE(popup_->GetMergeInventory(E_Ability::HP)->gameObject()->activeSelf());
}

// --- damaged records ---

TEST_F(MergeBoardTest, RecordsOffTheGridOnATakenTileOrASecondSlotAreReplaced) {
  Boot();
  // The 4 has a row outside the grid, the 3 claims the tile of the 2, and the 5 claims the slot
  // already given to the 6. The first claim holds, and the other pieces get free tiles instead of
  // being dropped.
  SeedPower({{4, 20, 3}, {2, 1, 1}, {3, 1, 1}, {6, SLOT, SLOT}, {5, SLOT, SLOT}});
  Open();
  ASSERT_NE(InSlot(), nullptr);
  EXPECT_EQ(InSlot()->level(), 6);
  std::vector<int32_t> levels = BoardLevels();
  std::sort(levels.begin(), levels.end());
  EXPECT_EQ(levels, (std::vector<int32_t>{2, 3, 4, 5}));
  EXPECT_EQ(LevelAt(1, 1), 2);
  // Saved once the board has been used.
  board_->Sort();
  for (const MergeObjectData& r : Reloaded()) {
    if (!r.IsSlot()) {
      EXPECT_FALSE(MergeInventory::IsOverArea(r.row, r.column)) << r.level;
    }
  }
  int32_t slots = 0;
  // The live board could look right while the file still held both slot records, so the slot is
  // counted in the saved data.
  for (const MergeObjectData& r : Reloaded()) slots += r.IsSlot() ? 1 : 0;
  EXPECT_EQ(slots, 1);
}

// The record sits in the power list but carries the speed tag. A removal that went by the tag
// would search the wrong list, and the merged piece would be back after a reload.
TEST_F(MergeBoardTest, ARecordTaggedWithAnotherKindStaysMergedAway) {
  Boot();
  SeedPower({{2, 0, 0}, {2, 1, 0}});
  Power().mergeObjectDataList[0]->eAbility = E_Ability::SPEED;
  Open();
  Drag(At(0, 0), TileAt(1, 0));
  EXPECT_EQ(LevelAt(1, 0), 3);
  const std::vector<MergeObjectData> records = Reloaded();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, 3);
}

}  // namespace
