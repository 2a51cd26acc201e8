// The merge inventory: loading the four kinds from their files, every
// operation with its saving rule, and the player-progress load that creates it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/save/LocalDataManager.h"
#include "game/save/MergeData.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameManager.h"
#include "tests/game/save/LocalStoreFixture.h"
#include "tests/game/save/nrbf/NrbfTestData.h"

namespace savetest {
namespace {

using namespace Vellmora;
namespace fs = std::filesystem;
using nrbf_test::NrbfTestData;

// Each test works on its own merge_, which holds no kinds until Initialize is called. That lets a
// test put files in place first, or check what happens without loading.
class MergeDataTest : public LocalStoreFixture {
 protected:
  std::string FileOf(E_Ability ability) const { return DataFile(MergeData::FileName(ability)); }

  // The kind as its file holds it now; -1 items when it cannot be read.
  int CountInFile(E_Ability ability) {
    std::optional<MergeAbilityData> read;
    return data().Open(FileOf(ability), read) ? read->Count() : -1;
  }
  // Dereferences the pointer unchecked, so it may be used only after Initialize and only with one
  // of the four real kinds. For anything else the getter gives null.
  MergeAbilityData& Kind(E_Ability ability) { return *merge_.GetrMergeAbilityData(ability); }
  // Adds straight to the kind's own data and so passes by the saving rule of MergeData: the items
  // are in memory, but no file is written. A failed ASSERT_TRUE leaves only this helper, not the
  // test that called it.
  void Fill(E_Ability ability, int items) {
    for (int i = 0; i < items; ++i) ASSERT_TRUE(Kind(ability).AddMergeObject(1));
  }

  MergeData merge_;
};

TEST_F(MergeDataTest, FileNamesFollowTheKinds) {
  EXPECT_EQ(MergeData::FileName(E_Ability::POWER), "MergeAbilityData_POWER");
  EXPECT_EQ(MergeData::FileName(E_Ability::SPEED), "MergeAbilityData_SPEED");
  EXPECT_EQ(MergeData::FileName(E_Ability::RATE_OF_FIRE), "MergeAbilityData_RATE_OF_FIRE");
  EXPECT_EQ(MergeData::FileName(E_Ability::HP), "MergeAbilityData_HP");
  // NONE has no file, and the empty name says so.
  EXPECT_EQ(MergeData::FileName(E_Ability::NONE), "");
}

TEST_F(MergeDataTest, AFreshInstallHasFourEmptyKindsAndNoFiles) {
  EXPECT_EQ(merge_.GetrMergeAbilityData(E_Ability::POWER), nullptr) << "nothing before Initialize";
  merge_.Initialize();
  for (E_Ability ability : MergeData::ABILITIES) {
    ASSERT_NE(merge_.GetrMergeAbilityData(ability), nullptr);
    EXPECT_EQ(Kind(ability).eAbilityType, ability);
    EXPECT_EQ(Kind(ability).Count(), 0);
  }
  EXPECT_EQ(merge_.GetrMergeAbilityData(E_Ability::NONE), nullptr);
  // The valid kinds run from 0 to 3, so 4 is the first value past the end and NONE, at -1, the
  // last one before the start. Both must give null instead of reaching outside the four.
  EXPECT_EQ(merge_.GetrMergeAbilityData(static_cast<E_Ability>(4)), nullptr);
  // Loading creates nothing on disk, and a missing file is the normal state of a new player, so it
  // is not logged as an error either.
  EXPECT_TRUE(FolderEntries().empty());
  EXPECT_FALSE(merge_.IsExistNewMergeObject());
  EXPECT_TRUE(log().errors.empty());
}

TEST_F(MergeDataTest, InitializeLoadsEachKindFromItsFile) {
  const std::pair<E_Ability, const char*> files[] = {{E_Ability::POWER, "merge_power_after_removals"},
                                                     {E_Ability::SPEED, "merge_speed_one"},
                                                     {E_Ability::RATE_OF_FIRE, "merge_rof_full"},
                                                     {E_Ability::HP, "merge_hp_capacity_gap"}};
  // The files must be in place before Initialize, which is where they are read.
  for (auto [ability, reference] : files) WriteRaw(FileOf(ability), NrbfTestData::Load(reference));
  merge_.Initialize();
  EXPECT_EQ(Kind(E_Ability::POWER).Count(), 4);
  EXPECT_EQ(Kind(E_Ability::POWER).mergeObjectDataList[3]->level, 9);
  EXPECT_EQ(Kind(E_Ability::SPEED).Count(), 1);
  EXPECT_EQ(Kind(E_Ability::RATE_OF_FIRE).Count(), 141);
  EXPECT_EQ(Kind(E_Ability::HP).mergeObjectDataList[1]->IsSlot(), true);
  // 141 items fill the kind, which is 140 tiles and the slot. The two records used for HP and
  // SPEED also show the two placement states: one in the slot, one not placed.
  EXPECT_TRUE(merge_.IsInventoryFull(E_Ability::RATE_OF_FIRE));
  EXPECT_FALSE(merge_.IsInventoryFull(E_Ability::HP));
  // One unplaced item in one of the kinds is enough for a yes.
  EXPECT_TRUE(merge_.IsExistNewMergeObject()) << "the speed item is not placed yet";
}

TEST_F(MergeDataTest, AnUnreadableFileGivesAnEmptyKindAndIsKeptAside) {
  // Three kinds of bad content: bytes that cannot be parsed, an empty file, and a sound record
  // stored under another kind's name. The first two give an empty kind; the third keeps its item.
  WriteRaw(FileOf(E_Ability::SPEED), {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF});
  WriteRaw(FileOf(E_Ability::HP), {});
  WriteRaw(FileOf(E_Ability::POWER), NrbfTestData::Load("merge_speed_one"));
  merge_.Initialize();
  EXPECT_EQ(Kind(E_Ability::SPEED).Count(), 0);
  EXPECT_EQ(Kind(E_Ability::SPEED).eAbilityType, E_Ability::SPEED);
  EXPECT_EQ(Kind(E_Ability::HP).Count(), 0);
  // The damaged bytes are kept under another name, so the save further down does not destroy them.
  EXPECT_TRUE(fs::exists(FileOf(E_Ability::SPEED) + ".damaged-1"));
  // A record filed under another kind keeps its items on the board its file names.
  EXPECT_EQ(Kind(E_Ability::POWER).eAbilityType, E_Ability::POWER);
  // The file name wins over the kind stored inside. The record says 1, speed, but its item ends up
  // on the power board and the mismatch is logged.
  EXPECT_EQ(Kind(E_Ability::POWER).Count(), 1);
  EXPECT_EQ(log().Count("MergeAbilityData_POWER names the kind 1"), 1);
  // After the damaged file was set aside, the kind must be able to save under its normal name
  // again.
  merge_.AddMergeObject(E_Ability::SPEED, 1, true);
  EXPECT_EQ(CountInFile(E_Ability::SPEED), 1);
}

TEST_F(MergeDataTest, AddingSavesOnlyWhenAsked) {
  merge_.Initialize();
  EXPECT_TRUE(merge_.AddMergeObject(E_Ability::POWER, 3, false));
  EXPECT_FALSE(fs::exists(FileOf(E_Ability::POWER)));
  EXPECT_TRUE(merge_.AddMergeObject(E_Ability::POWER, 4, true));
  // A save writes the whole kind, not just the new item, so the level 3 item added without saving
  // reaches the file along with the level 4 one.
  EXPECT_EQ(CountInFile(E_Ability::POWER), 2);
  EXPECT_EQ(Kind(E_Ability::POWER).mergeObjectDataList[1]->level, 4);
  EXPECT_FALSE(merge_.AddMergeObject(E_Ability::NONE, 1, true));
  EXPECT_EQ(log().Count("no merge data for the kind -1"), 1);
}

TEST_F(MergeDataTest, AFullKindRefusesAndSavesNothingForIt) {
  merge_.Initialize();
  // 140 items leave room for exactly one. The next add makes 141 and is saved; the one after it is
  // refused and must not write, since nothing changed.
  Fill(E_Ability::SPEED, 140);
  EXPECT_TRUE(merge_.AddMergeObject(E_Ability::SPEED, 1, true));
  writes.clear();
  EXPECT_FALSE(merge_.AddMergeObject(E_Ability::SPEED, 1, true));
  EXPECT_TRUE(writes.empty());
  EXPECT_EQ(CountInFile(E_Ability::SPEED), 141);
}

TEST_F(MergeDataTest, AddingSeveralSavesOnceEvenWhenSomeAreRefused) {
  merge_.Initialize();
  Fill(E_Ability::HP, 138);
  writes.clear();
  // From 138 items only 3 of the 5 fit below 141. The return value is the number really added, and
  // the file is written once for the whole batch, not once per item.
  EXPECT_EQ(merge_.AddMergeObjects(E_Ability::HP, 2, 5, true), 3);
  EXPECT_EQ(writes, std::vector<std::string>{FileOf(E_Ability::HP)});
  EXPECT_EQ(CountInFile(E_Ability::HP), 141);
  // Unlike the single add, a batch writes when asked even if it added 0 items. The count of 2
  // holds that rule in place.
  EXPECT_EQ(merge_.AddMergeObjects(E_Ability::HP, 2, 5, true), 0);
  EXPECT_EQ(writes.size(), 2u) << "saved although nothing was added";
  EXPECT_EQ(merge_.AddMergeObjects(E_Ability::POWER, 1, 2, false), 2);
  EXPECT_EQ(writes.size(), 2u);
}

TEST_F(MergeDataTest, ARecordIsRemovedFromTheListOfItsOwnKind) {
  merge_.Initialize();
  Fill(E_Ability::POWER, 2);
  Fill(E_Ability::SPEED, 2);
  // The raw pointer identifies the record. Removal hands ownership back, so removed keeps the
  // object alive and the address comparison below is valid.
  MergeObjectData* speedRecord = Kind(E_Ability::SPEED).mergeObjectDataList[1].get();
  writes.clear();
  auto removed = merge_.RemoveMergeData(speedRecord, true);
  EXPECT_EQ(removed.get(), speedRecord);
  EXPECT_EQ(Kind(E_Ability::SPEED).Count(), 1);
  EXPECT_EQ(Kind(E_Ability::POWER).Count(), 2);
  EXPECT_EQ(writes, std::vector<std::string>{FileOf(E_Ability::SPEED)});
  EXPECT_EQ(CountInFile(E_Ability::SPEED), 1);

  // A record whose kind says power is looked for in the power list only.
  auto stray = std::make_unique<MergeObjectData>(*Kind(E_Ability::SPEED).mergeObjectDataList[0]);
  // The record's own eAbility picks the list that is searched. The copy now points to the power
  // list, which does not hold it, so the result is null and the speed list keeps its item.
  stray->eAbility = E_Ability::POWER;
  EXPECT_EQ(merge_.RemoveMergeData(stray.get(), false), nullptr);
  EXPECT_EQ(Kind(E_Ability::SPEED).Count(), 1);
  EXPECT_EQ(merge_.RemoveMergeData(nullptr, true), nullptr);
  // Still the one write from the real removal: asking to remove null writes nothing, even with
  // saving requested.
  EXPECT_EQ(writes.size(), 1u);
}

TEST_F(MergeDataTest, RemovingAllEmptiesTheKindAndSavesIt) {
  merge_.Initialize();
  Fill(E_Ability::RATE_OF_FIRE, 5);
  merge_.RemoveAllMergeData(E_Ability::RATE_OF_FIRE);
  EXPECT_EQ(Kind(E_Ability::RATE_OF_FIRE).Count(), 0);
  std::optional<MergeAbilityData> read;
  ASSERT_TRUE(data().Open(FileOf(E_Ability::RATE_OF_FIRE), read));
  EXPECT_EQ(read->Count(), 0);
  // Five adds and five removals, counted one by one, make 10. The capacity went from 4 to 8 at the
  // fifth add and stays there when the list is emptied. Both numbers are part of the file.
  EXPECT_EQ(read->mergeObjectDataList.version(), 10);
  EXPECT_EQ(read->mergeObjectDataList.capacity(), 8);
}

TEST_F(MergeDataTest, SavingAllWritesTheFourKindsInOrder) {
  merge_.Initialize();
  Fill(E_Ability::HP, 1);
  merge_.SaveMergeDataAll();
  // This list is compared without clearing writes first, so it also proves that Initialize and
  // Fill wrote nothing. Empty kinds are written too.
  EXPECT_EQ(writes, (std::vector<std::string>{FileOf(E_Ability::POWER), FileOf(E_Ability::SPEED),
                                              FileOf(E_Ability::RATE_OF_FIRE), FileOf(E_Ability::HP)}));
  MergeData reloaded;
  reloaded.Initialize();
  EXPECT_EQ(reloaded.GetrMergeAbilityData(E_Ability::HP)->Count(), 1);
  EXPECT_EQ(reloaded.GetrMergeAbilityData(E_Ability::POWER)->Count(), 0);
}

TEST_F(MergeDataTest, FullAlmostFullAndNewItemsAreAskedPerKind) {
  // The limit is 141 less this number, so 131 items are almost full and 130 are not.
  GameManager::Instance()->inventoryAlmostFullRemain = 10;
  merge_.Initialize();
  Fill(E_Ability::POWER, 130);
  Fill(E_Ability::SPEED, 131);
  EXPECT_FALSE(merge_.IsInventoryAlmostFull(E_Ability::POWER));
  EXPECT_TRUE(merge_.IsInventoryAlmostFull(E_Ability::SPEED));
  EXPECT_FALSE(merge_.IsInventoryFull(E_Ability::SPEED));
  EXPECT_FALSE(merge_.IsInventoryFull(E_Ability::NONE));
  for (E_Ability ability : {E_Ability::POWER, E_Ability::SPEED}) {
    // Any row and column other than -1 count as placed, and two records on the same tile do not
    // disturb the question asked here. Placing them all leaves no new item until one is added to
    // HP.
    for (auto& record : Kind(ability).mergeObjectDataList) record->row = record->column = 0;
  }
  EXPECT_FALSE(merge_.IsExistNewMergeObject());
  merge_.AddMergeObject(E_Ability::HP, 1, false);
  EXPECT_TRUE(merge_.IsExistNewMergeObject());
}

TEST_F(MergeDataTest, OperationsBeforeLoadingLogAndChangeNothing) {
  EXPECT_FALSE(merge_.AddMergeObject(E_Ability::POWER, 1, true));
  EXPECT_EQ(merge_.AddMergeObjects(E_Ability::POWER, 1, 3, true), 0);
  merge_.RemoveAllMergeData(E_Ability::POWER);
  merge_.SaveMergeDataAll();
  EXPECT_FALSE(merge_.IsInventoryFull(E_Ability::POWER));
  EXPECT_FALSE(merge_.IsExistNewMergeObject());
  EXPECT_TRUE(writes.empty());
  // Two adds, the removal and the save of all must each log at least once. The check is a lower
  // bound because one call may log for several kinds, and the queries may log as well.
  EXPECT_GE(log().Count("no merge data"), 4);
}

TEST_F(MergeDataTest, LoadingThePlayersProgressLoadsTheMergeInventory) {
  WriteRaw(FileOf(E_Ability::SPEED), NrbfTestData::Load("merge_speed_one"));
  UserInfoManager& user = UserInfoManager::Instance();
  EXPECT_EQ(user.mergeData(), nullptr);
  user.LoadLocalData();
  ASSERT_NE(user.mergeData(), nullptr);
  EXPECT_EQ(user.mergeData()->GetrMergeAbilityData(E_Ability::SPEED)->Count(), 1);
  EXPECT_EQ(user.mergeData()->GetrMergeAbilityData(E_Ability::HP)->Count(), 0);
  MergeData* first = user.mergeData();
  // Saved at once, because the next load builds a new inventory from the files. An item held only
  // in memory would be gone after it.
  user.mergeData()->AddMergeObject(E_Ability::HP, 2, true);
  user.LoadLocalData();
  // The pointer from before the second load is only compared here, not used. Callers must fetch
  // mergeData again after a load.
  EXPECT_NE(user.mergeData(), first) << "a new inventory each load";
  EXPECT_EQ(user.mergeData()->GetrMergeAbilityData(E_Ability::HP)->Count(), 1);
}

}  // namespace
}  // namespace savetest
