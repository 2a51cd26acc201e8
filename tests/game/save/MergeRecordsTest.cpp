// The records of the merge inventory: placement tests, the list rules the
// platform's generic list follows (kept so files are written as the game
// writes them), capacity, and conversion to and from the stored graph.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/framework/support/GameTestSupport.h"
#include "game/save/MergeAbilityData.h"
#include "game/save/MergeObjectData.h"
#include "game/save/VersionedList.h"
#include "game/save/nrbf/NrbfReader.h"
#include "game/save/nrbf/NrbfWriter.h"
#include "game/stage/GameManager.h"
#include "tests/game/save/nrbf/NrbfTestData.h"

namespace savetest {
namespace {

using namespace Vellmora;
using nrbf_test::NrbfTestData;

TEST(MergeObjectDataTest, SlotAndPlacementFollowRowAndColumn) {
  struct Case {
    int32_t row, column;
    bool slot, located;
  };
  // A record is in the slot only if both numbers are -100, and it is placed only if neither is -1.
  // So -100 with 3 is placed without being in the slot, while -100 with -1 is neither.
  const Case cases[] = {{-1, -1, false, false}, {-100, -100, true, true}, {0, 0, false, true},
                        {9, 13, false, true},   {-1, 3, false, false},    {3, -1, false, false},
                        {-100, 3, false, true}, {-100, -1, false, false}, {-1, -100, false, false}};
  for (const Case& c : cases) {
    MergeObjectData data;
    data.row = c.row;
    data.column = c.column;
    EXPECT_EQ(data.IsSlot(), c.slot) << c.row << "," << c.column;
    EXPECT_EQ(data.IsLocated(), c.located) << c.row << "," << c.column;
  }
  const MergeObjectData fresh;
  EXPECT_EQ(fresh.level, -1);
  EXPECT_EQ(fresh.eAbility, E_Ability::NONE);
  EXPECT_FALSE(fresh.IsLocated());
}

TEST(VersionedListTest, GrowsAndCountsChangesLikeThePlatformsList) {
  VersionedList<int> list;
  EXPECT_EQ(list.capacity(), 0);
  // The first add makes room for 4, and each add to a full array doubles it: the 5th gives 8, the
  // 9th 16, the 17th 32. The version goes up by one per add.
  const std::pair<int, int32_t> capacityAfterAdds[] = {{1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}};
  // Carries on from row to row, so one list grows to 17 items. Each value equals its index, which
  // lets the removal below show that the rest moves up by one.
  int added = 0;
  for (auto [count, capacity] : capacityAfterAdds) {
    while (added < count) list.Add(added++);
    EXPECT_EQ(list.capacity(), capacity) << count << " items";
    EXPECT_EQ(list.version(), count);
  }
  EXPECT_EQ(list.RemoveAt(0), 0);
  EXPECT_EQ(list[0], 1);
  list.Clear();
  // 17 adds, one removal and one Clear make 19. Clear counts as a single change however many items
  // it drops, unlike RemoveAll on the merge data.
  EXPECT_EQ(list.version(), 19);
  EXPECT_EQ(list.capacity(), 32) << "removing never shrinks the array";
  EXPECT_TRUE(list.empty());
}

TEST(VersionedListTest, AListAsLoadedKeepsItsNumbersWithinTheirLimits) {
  // The arguments are the items, the capacity and the version. A capacity of 1 cannot hold 3
  // items, so it is raised to 3, and the next add doubles that to 6.
  VersionedList<int> tooSmall({1, 2, 3}, 1, 5);
  EXPECT_EQ(tooSmall.capacity(), 3);
  tooSmall.Add(4);
  EXPECT_EQ(tooSmall.capacity(), 6);

  // The version comes from a file and may already be at the maximum. In C++ a plain signed
  // increment would be undefined there, so the list has to wrap to the minimum explicitly.
  VersionedList<int> lastVersion({}, 0, INT32_MAX);
  lastVersion.Add(1);
  EXPECT_EQ(lastVersion.version(), INT32_MIN) << "wraps like an unchecked 32-bit increment";

  VersionedList<int> wide({1, 2}, 1000, 9);
  wide.RemoveAt(1);
  EXPECT_EQ(wide.capacity(), 1000) << "the length of the saved array is kept";
  EXPECT_EQ(wide.version(), 10);
}

// The runtime fixture is needed because IsAlmostFull asks the GameManager for its setting.
class MergeAbilityDataTest : public gametest::GameFixture {
 protected:
  // Uses EXPECT_TRUE because gtest's ASSERT macros return without a value and do not compile in a
  // function that returns one.
  static MergeAbilityData Kind(E_Ability ability, int items) {
    MergeAbilityData data;
    data.Initialize(ability);
    for (int i = 0; i < items; ++i) EXPECT_TRUE(data.AddMergeObject(1));
    return data;
  }
};

TEST_F(MergeAbilityDataTest, ANewRecordTakesTheLevelAndTheKindAndIsNotPlaced) {
  MergeAbilityData data = Kind(E_Ability::RATE_OF_FIRE, 0);
  EXPECT_FALSE(data.IsExistNew());
  ASSERT_TRUE(data.AddMergeObject(7));
  const MergeObjectData& record = *data.mergeObjectDataList[0];
  EXPECT_EQ(record.level, 7);
  EXPECT_EQ(record.eAbility, E_Ability::RATE_OF_FIRE);
  EXPECT_EQ(record.row, -1);
  EXPECT_EQ(record.column, -1);
  EXPECT_TRUE(data.IsExistNew());
  // Both fields must be set. With only one at SLOT and the other at -1 the item would still count
  // as new.
  data.mergeObjectDataList[0]->row = MergeObjectData::SLOT;
  data.mergeObjectDataList[0]->column = MergeObjectData::SLOT;
  EXPECT_FALSE(data.IsExistNew()) << "an item in the slot is placed";
}

TEST_F(MergeAbilityDataTest, A140thRecordIsTheLastOneAccepted) {
  // 139 items leave room for two more. The 140th does not fill the kind, the 141st does, and the
  // 142nd is refused.
  MergeAbilityData data = Kind(E_Ability::POWER, 139);
  EXPECT_FALSE(data.IsFull());
  EXPECT_TRUE(data.AddMergeObject(2));  // 140
  EXPECT_FALSE(data.IsFull());
  EXPECT_TRUE(data.AddMergeObject(2));  // 141: the tiles and the slot
  EXPECT_TRUE(data.IsFull());
  // The version goes into the file, so a refused add that still raised it would change the saved
  // bytes.
  const int32_t version = data.mergeObjectDataList.version();
  EXPECT_FALSE(data.AddMergeObject(2));
  EXPECT_EQ(data.Count(), MergeAbilityData::CAPACITY);
  EXPECT_EQ(data.mergeObjectDataList.version(), version) << "a refused add changes nothing";
}

TEST_F(MergeAbilityDataTest, AlmostFullCountsTheRemainFromTheTop) {
  struct Case {
    int32_t remain;
    int items;
    bool almostFull;
  };
  // Almost full starts at 141 less remain: 131 for 10, 140 for 1, 141 for 0. With 141 the limit is
  // 0 and even an empty kind qualifies.
  const Case cases[] = {{10, 130, false}, {10, 131, true}, {10, 141, true}, {0, 140, false},
                        {0, 141, true},   {141, 0, true},  {1, 139, false}, {1, 140, true}};
  for (const Case& c : cases) {
    GameManager::Instance()->inventoryAlmostFullRemain = c.remain;
    EXPECT_EQ(Kind(E_Ability::HP, c.items).IsAlmostFull(), c.almostFull) << c.remain << " / " << c.items;
  }
}

TEST_F(MergeAbilityDataTest, RemoveTakesThatVeryRecordAndHandsItBack) {
  MergeAbilityData data = Kind(E_Ability::SPEED, 3);
  MergeObjectData* second = data.mergeObjectDataList[1].get();
  // Remove looks for the address, not for equal values. Items of one level are alike, so a search
  // by value could take another item than the one the player chose.
  const MergeObjectData twin = *second;  // equal values, another record
  EXPECT_EQ(data.Remove(&twin), nullptr);
  EXPECT_EQ(data.Count(), 3);
  EXPECT_EQ(data.mergeObjectDataList.version(), 3) << "removing nothing changes nothing";
  std::unique_ptr<MergeObjectData> removed = data.Remove(second);
  EXPECT_EQ(removed.get(), second);
  EXPECT_EQ(data.Count(), 2);
  EXPECT_EQ(data.mergeObjectDataList.version(), 4);
  data.RemoveAll();
  EXPECT_EQ(data.Count(), 0);
  // Three adds and one removal made 4; RemoveAll takes the last two records one at a time and
  // makes 6. Emptying through the list's Clear would give 5 and a different file.
  EXPECT_EQ(data.mergeObjectDataList.version(), 6) << "one change per record";
  EXPECT_EQ(data.mergeObjectDataList.capacity(), 4);
}

TEST_F(MergeAbilityDataTest, ConvertsToTheStoredGraphAndBack) {
  MergeAbilityData data = Kind(E_Ability::HP, 6);
  data.mergeObjectDataList[0]->row = 4;
  data.mergeObjectDataList[0]->column = 11;
  data.mergeObjectDataList[1]->level = 30;
  // The kind goes through the conversion as a plain number, so a value outside the enum is neither
  // rejected nor replaced.
  data.mergeObjectDataList[2]->eAbility = static_cast<E_Ability>(9);  // unknown kinds survive
  // Takes the last record, so the indexes edited above still fit. Six adds and one removal give
  // version 7; the array had grown to 8 at the fifth add and keeps that length with 5 items.
  data.Remove(data.mergeObjectDataList[5].get());
  const NrbfMergeAbility stored = data.ToNrbf();
  EXPECT_EQ(stored.eAbilityType, 3);
  ASSERT_TRUE(stored.mergeObjectDataList.has_value());
  EXPECT_EQ(stored.mergeObjectDataList->capacity, 8);
  EXPECT_EQ(stored.mergeObjectDataList->version, 7);
  ASSERT_EQ(stored.mergeObjectDataList->items.size(), 5u);
  // The item's numbers are level, row, column and kind.
  EXPECT_EQ(stored.mergeObjectDataList->items[0], (NrbfMergeItem{1, 4, 11, 3}));
  EXPECT_EQ(stored.mergeObjectDataList->items[2].eAbility, 9);

  // Through the bytes: three null slots past the count come back as capacity.
  const auto bytes = NrbfWriter::WriteMergeAbility(stored);
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  const auto read = NrbfReader::ReadMergeAbility(bytes.value());
  ASSERT_TRUE(read.ok()) << read.error();
  // Capacity is not taken from the item count, which would give 5, but from the length of the
  // stored array, so a file loaded and saved again keeps its size.
  const MergeAbilityData back = MergeAbilityData::FromNrbf(read.value());
  EXPECT_EQ(back.eAbilityType, E_Ability::HP);
  EXPECT_EQ(back.mergeObjectDataList.capacity(), 8);
  EXPECT_EQ(back.mergeObjectDataList.version(), 7);
  EXPECT_EQ(back.ToNrbf().mergeObjectDataList->items, stored.mergeObjectDataList->items);
}

TEST_F(MergeAbilityDataTest, AStoredNullListReadsAsAnEmptyOne) {
  // The list member is left unset, which stands for a null list in the stored graph.
  NrbfMergeAbility stored;
  stored.eAbilityType = 1;
  MergeAbilityData data = MergeAbilityData::FromNrbf(stored);
  EXPECT_EQ(data.eAbilityType, E_Ability::SPEED);
  EXPECT_EQ(data.Count(), 0);
  EXPECT_TRUE(data.AddMergeObject(1));
  // From here on the list is written as a real, empty or filled list; the null does not come back.
  EXPECT_TRUE(data.ToNrbf().mergeObjectDataList.has_value());
}

// Lists built by the game's own operations give the very bytes the platform's
// serialiser wrote for the same content, capacity and change counter included.
TEST_F(MergeAbilityDataTest, ListsBuiltByTheGameAreWrittenAsTheReferenceFiles) {
  struct Case {
    const char* reference;
    int adds;
    int removes;
  };
  // The history matters, not just the content. Ten adds and six removals leave 4 items with
  // version 16 and capacity 16, where four plain adds would give 4 and 4. The full kind ends with
  // version 141 and capacity 256.
  const Case cases[] = {{"merge_power_empty", 0, 0},
                        {"merge_speed_one", 1, 0},
                        {"merge_rof_full", 141, 0},
                        {"merge_power_after_removals", 10, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    const NrbfMergeAbility expected = NrbfTestData::MergeAbility(NrbfTestData::Sidecar(c.reference));
    MergeAbilityData data;
    data.Initialize(static_cast<E_Ability>(expected.eAbilityType));
    for (int i = 0; i < c.adds; ++i) ASSERT_TRUE(data.AddMergeObject(1));
    // Which records go does not matter, since the loop below overwrites the contents of those that
    // stay. Only the number of changes counts.
    for (int i = 0; i < c.removes; ++i) data.Remove(data.mergeObjectDataList[0].get());
    // Checked with ASSERT because the loop indexes both lists with the same i.
    ASSERT_EQ(data.mergeObjectDataList.size(), expected.mergeObjectDataList->items.size());
    for (std::size_t i = 0; i < data.mergeObjectDataList.size(); ++i) {
      const NrbfMergeItem& item = expected.mergeObjectDataList->items[i];
      // Edits the records in place, which leaves version and capacity alone. The item's kind is
      // not copied: it has to come right from AddMergeObject for the bytes to match.
      data.mergeObjectDataList[i]->level = item.level;
      data.mergeObjectDataList[i]->row = item.row;
      data.mergeObjectDataList[i]->column = item.column;
    }
    const auto bytes = NrbfWriter::WriteMergeAbility(data.ToNrbf());
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    EXPECT_EQ(bytes.value(), NrbfTestData::Load(c.reference));
  }
}

}  // namespace
}  // namespace savetest
