// The local file stores: user folders, file names, reading what is there (or
// not), writing whole graphs, and the reference files of the platform's own
// serialiser read and written through the store.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "game/save/LocalDataManager.h"
#include "game/save/LocalPacketManager.h"
#include "game/save/MergeAbilityData.h"
#include "game/save/nrbf/NrbfWriter.h"
#include "tests/game/save/LocalStoreFixture.h"
#include "tests/game/save/nrbf/NrbfTestData.h"

namespace savetest {
namespace {

using namespace Vellmora;
namespace fs = std::filesystem;
using nrbf_test::NrbfTestData;

// Fills the list through one add per item, so its capacity and version grow along with it; tests
// below check both numbers after reading a file back.
MergeAbilityData Kind(E_Ability ability, int items) {
  MergeAbilityData data;
  data.Initialize(ability);
  for (int i = 0; i < items; ++i) data.AddMergeObject(i + 1);
  return data;
}

// Compares in the stored form, because the live list holds its objects through pointers and those
// would compare by address.
std::vector<NrbfMergeItem> Items(const MergeAbilityData& data) {
  return data.ToNrbf().mergeObjectDataList->items;
}

class LocalFileStoreTest : public LocalStoreFixture {};

TEST_F(LocalFileStoreTest, EachStoreOpensItsOwnFolderOfTheUser) {
  EXPECT_TRUE(data().isReady());
  EXPECT_EQ(data().folderPath(), engine::Application::persistentDataPath() + "/localdata/uid_uid/data");
  EXPECT_EQ(LocalPacketManager::Instance().folderPath(),
            engine::Application::persistentDataPath() + "/localdata/uid_uid/packet");
  EXPECT_TRUE(fs::is_directory(DataFolder()));
  EXPECT_TRUE(fs::is_directory(dir_.str() + "/localdata/uid_uid/packet"));
  EXPECT_EQ(data().GetPath("MergeAbilityData_POWER"), DataFile("MergeAbilityData_POWER"));
  EXPECT_TRUE(log().errors.empty());
}

TEST_F(LocalFileStoreTest, UnnamedWritesAreFiledUnderTheTypeName) {
  EXPECT_EQ(data().Write(Kind(E_Ability::POWER, 1)), DataFile("MergeAbilityData"));
  // The default name is the one stored for the type, not the C++ one, so NrbfDateTime goes to
  // "DateTime".
  EXPECT_EQ(data().Write(NrbfDateTime{639335774456780000, NrbfDateTime::Kind::Utc}), DataFile("DateTime"));
  // The `1 is the .NET suffix for a generic type with one parameter. It doesn't name the item
  // type.
  EXPECT_EQ(data().Write(NrbfList<NrbfTimerItem>{{{10, 5.0f}}, 4, 1}), DataFile("SerializableList`1"));
  EXPECT_EQ(data().Write(Kind(E_Ability::HP, 2), "MergeAbilityData_HP"), DataFile("MergeAbilityData_HP"));
  // FolderEntries sorts by byte, and '.' comes before '_', so the unnamed file precedes the HP
  // one.
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"DateTime.dat", "MergeAbilityData.dat",
                                                       "MergeAbilityData_HP.dat", "SerializableList`1.dat"}));
  // Delete by type has to arrive at the same default name as the unnamed Write above.
  data().Delete<NrbfDateTime>();
  data().Delete<NrbfList<NrbfTimerItem>>();
  EXPECT_FALSE(fs::exists(DataFile("DateTime")));
  EXPECT_FALSE(fs::exists(DataFile("SerializableList`1")));
}

TEST_F(LocalFileStoreTest, ResetClosesTheStoreUntilTheNextUserId) {
  data().Reset();
  EXPECT_FALSE(data().isReady());
  EXPECT_EQ(data().GetPath("DateTime"), "");
  // Counted after a single GetPath and before the Write and Open below, so one message is expected
  // at this point.
  EXPECT_EQ(log().Count("SetUID()를 먼저 호출하여야 합니다."), 1);
  EXPECT_EQ(data().Write(Kind(E_Ability::POWER, 1), "MergeAbilityData_POWER"), "");
  std::optional<MergeAbilityData> read;
  EXPECT_FALSE(data().Open(read, "MergeAbilityData_POWER"));
  // The fixture's writer records each attempt it receives, so an empty list means the closed store
  // gave up before trying to write.
  EXPECT_TRUE(writes.empty());
  ASSERT_TRUE(data().SetUID("second"));
  EXPECT_EQ(data().Write(Kind(E_Ability::POWER, 1), "MergeAbilityData_POWER"),
            dir_.str() + "/localdata/uid_second/data/MergeAbilityData_POWER.dat");
}

TEST_F(LocalFileStoreTest, UserIdsThatWouldLeaveTheDataFolderAreRefused) {
  // The explicit length of 3 keeps the NUL inside the id; built from the literal alone, the string
  // would end at "a". The last entry is one letter longer than the longest id accepted below.
  const std::string refused[] = {"",       ".",       "..",
                                 "...",    "/",       "/etc",
                                 "../x",   "a/b",     "a\\b",
                                 "C:",     "..\\..",  std::string("a\0b", 3),
                                 "line\n", "tab\tid", std::string(101, 'u')};
  for (const std::string& id : refused) {
    // Each round starts from an open store, so the checks below show that a refused id closes it
    // instead of leaving the previous user's folder in use.
    ASSERT_TRUE(data().SetUID("uid"));
    log().errors.clear();
    EXPECT_FALSE(data().SetUID(id)) << id;
    EXPECT_FALSE(data().isReady()) << id;
    EXPECT_EQ(data().uid(), "") << id;
    // An ASSERT, because the next lines index the first error.
    ASSERT_EQ(log().errors.size(), 1u) << id;
    EXPECT_NE(log().errors[0].find("refused"), std::string::npos) << log().errors[0];
    EXPECT_EQ(log().errors[0].find('\n'), std::string::npos) << "the refused id is logged on one line";
  }
  // Only the fixture's own user folder came to exist.
  std::vector<std::string> users;
  for (const auto& entry : fs::directory_iterator(dir_.str() + "/localdata")) {
    users.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(users, std::vector<std::string>{"uid_uid"});
  // Tried only after the folder listing, since a successful SetUID creates that user's folder.
  // Dots are fine within a name: "a..b" passes although ".." and "..." are refused.
  const std::string accepted[] = {"uid", "player.1", "a..b", "Kim Min-jun", "사용자", std::string(100, 'u')};
  for (const std::string& id : accepted) EXPECT_TRUE(data().SetUID(id)) << id;
}

struct NoDataCase {
  const char* what;
  Bytes bytes;
  bool keptAside;  // a file with content we cannot read is moved aside, not lost
};

std::vector<NoDataCase> NoDataCases() {
  // A fixed seed gives the same junk on each run, so a failure can be repeated.
  std::mt19937 rng(20240611);
  Bytes random(4096);
  for (auto& b : random) b = static_cast<std::uint8_t>(rng());
  Bytes good = NrbfTestData::Load("merge_speed_one");
  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  // An intact graph that is merely of the wrong type: being well formed isn't enough, it must also
  // be what the caller asked for.
  Bytes timerList = NrbfTestData::Load("timer_list");
  // Only the empty file is not kept aside, as it has no content to lose.
  return {{"empty", {}, false},
          {"random", random, true},
          {"one byte", {0x00}, true},
          {"cut in half", truncated, true},
          {"another type's graph", timerList, true}};
}

TEST_F(LocalFileStoreTest, MissingEmptyAndDamagedFilesReadAsNoData) {
  // Starts out filled, so the check below proves that a failed Open clears the caller's value and
  // doesn't leave old data that looks freshly read.
  std::optional<MergeAbilityData> read = Kind(E_Ability::POWER, 3);
  EXPECT_FALSE(data().Open(read, "MergeAbilityData_POWER"));
  EXPECT_FALSE(read.has_value());
  EXPECT_TRUE(log().errors.empty()) << "a missing file is no error";
  for (const NoDataCase& c : NoDataCases()) {
    SCOPED_TRACE(c.what);
    const std::string path = DataFile("MergeAbilityData_POWER");
    WriteRaw(path, c.bytes);
    read = Kind(E_Ability::POWER, 3);
    // Clears the errors of the previous case, so that the count below belongs to this one.
    log().errors.clear();
    EXPECT_FALSE(data().Open(read, "MergeAbilityData_POWER"));
    EXPECT_FALSE(read.has_value());
    if (c.keptAside) {
      ASSERT_EQ(log().errors.size(), 1u);
      EXPECT_NE(log().errors[0].find("MergeAbilityData_POWER.dat is damaged"), std::string::npos)
          << log().errors[0];
      // The file is moved, not copied, which leaves its name free for the next save.
      EXPECT_FALSE(fs::exists(path));
      const std::string kept = path + ".damaged-1";
      EXPECT_EQ(ReadRaw(kept), c.bytes);
      // Frees the suffix again; with this file left in place, the next case would be kept under
      // another number and the path above wouldn't match.
      fs::remove(kept);
    } else {
      EXPECT_TRUE(log().errors.empty());
    }
  }
}

TEST_F(LocalFileStoreTest, ADamagedFileIsKeptWhenTheNextSaveWritesAFreshOne) {
  const std::string path = DataFile("MergeAbilityData_HP");
  const Bytes junk = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
  for (int round = 1; round <= 2; ++round) {
    // In the second round this overwrites the good save of the first, so the store meets damage at
    // the same path twice and must pick a new suffix.
    WriteRaw(path, junk);
    std::optional<MergeAbilityData> read;
    EXPECT_FALSE(data().Open(read, "MergeAbilityData_HP"));
    // Open has already moved the junk away by now, so this save can't destroy it.
    data().Write(Kind(E_Ability::HP, round), "MergeAbilityData_HP");
    EXPECT_EQ(ReadRaw(path + ".damaged-" + std::to_string(round)), junk)
        << "each damaged file under its own name";
  }
  std::optional<MergeAbilityData> read;
  ASSERT_TRUE(data().Open(read, "MergeAbilityData_HP"));
  // The file holds the save of the last round, which had two items.
  EXPECT_EQ(read->Count(), 2);
}

TEST_F(LocalFileStoreTest, DirectoriesAndOversizedFilesInPlaceOfASaveReadAsNoData) {
  fs::create_directories(DataFile("MergeAbilityData_SPEED"));
  std::optional<MergeAbilityData> read;
  EXPECT_FALSE(data().Open(read, "MergeAbilityData_SPEED"));
  // A directory in place of the save is left where it is, unlike an oversized file, which is set
  // aside.
  EXPECT_TRUE(fs::is_directory(DataFile("MergeAbilityData_SPEED")));

  const std::string big = DataFile("MergeAbilityData_HP");
  WriteRaw(big, Bytes{1, 2, 3});
  // Grows the three bytes to one past the limit without writing the content out; the added part
  // reads as zeros.
  fs::resize_file(big, LocalFileStore::MAX_FILE_BYTES + 1);
  EXPECT_FALSE(data().Open(read, "MergeAbilityData_HP"));
  EXPECT_TRUE(fs::exists(big + ".damaged-1"));
}

TEST_F(LocalFileStoreTest, TwoItemsWrittenOverTenReadBackAsTwo) {
  const MergeAbilityData ten = Kind(E_Ability::SPEED, 10);
  const MergeAbilityData two = Kind(E_Ability::SPEED, 2);
  const std::string path = data().Write(ten, "MergeAbilityData_SPEED");
  const auto tenSize = fs::file_size(path);
  data().Write(two, "MergeAbilityData_SPEED");
  std::optional<MergeAbilityData> read;
  ASSERT_TRUE(data().Open(read, "MergeAbilityData_SPEED"));
  EXPECT_EQ(Items(*read), Items(two));
  // Capacity and version are read from the file too: the first add makes room for 4, and each of
  // the two adds raises the version by one.
  EXPECT_EQ(read->mergeObjectDataList.capacity(), 4);
  EXPECT_EQ(read->mergeObjectDataList.version(), 2);
  // Replaced whole: nothing of the longer graph is left behind.
  EXPECT_LT(fs::file_size(path), tenSize);
  // The file must equal the encoder's output exactly, with nothing added before or after it.
  EXPECT_EQ(ReadRaw(path), NrbfWriter::WriteMergeAbility(two.ToNrbf()).value());
}

TEST_F(LocalFileStoreTest, BytesBehindTheEndOfTheGraphAreNotRead) {
  // What a save over a longer file leaves on the phone, where files are not truncated.
  Bytes withTail = NrbfTestData::Load("merge_speed_one");
  const Bytes longer = NrbfTestData::Load("merge_rof_full");
  // Takes the longer file from the offset where the short one ends, as if the short one had been
  // written over its start. The second reference must therefore be the longer of the two.
  withTail.insert(withTail.end(), longer.begin() + static_cast<std::ptrdiff_t>(withTail.size()),
                  longer.end());
  WriteRaw(DataFile("MergeAbilityData_SPEED"), withTail);
  std::optional<MergeAbilityData> read;
  ASSERT_TRUE(data().Open(read, "MergeAbilityData_SPEED"));
  EXPECT_EQ(Items(*read),
            NrbfTestData::MergeAbility(NrbfTestData::Sidecar("merge_speed_one")).mergeObjectDataList->items);
}

TEST_F(LocalFileStoreTest, DeletingAMissingFileDoesNothing) {
  data().Delete(DataFile("MergeAbilityData_POWER"));
  data().Delete<NrbfDateTime>();
  // GetPath on a closed store answers with an empty path, so deleting one has to be harmless.
  data().Delete(std::string());
  EXPECT_TRUE(log().errors.empty());
  // With the path as the first argument the value goes to exactly that file; with the value first,
  // the second argument is a name within the data folder.
  data().Write(DataFile("DateTime"), NrbfDateTime{});
  ASSERT_TRUE(fs::exists(DataFile("DateTime")));
  data().Delete(DataFile("DateTime"));
  EXPECT_FALSE(fs::exists(DataFile("DateTime")));
}

// Where the game files each reference graph.
std::string StoreName(const NrbfTestData::Reference& reference) {
  // Merge graphs get one file per ability, so their name needs the ability from the sidecar; the
  // other two have a fixed name.
  switch (reference.graph) {
    case NrbfTestData::Graph::MergeAbility: {
      const auto sidecar = NrbfTestData::Sidecar(reference.name);
      return "MergeAbilityData_" + sidecar.at("eAbilityType").get<std::string>();
    }
    case NrbfTestData::Graph::TimerList:
      return "SerializableList`1";
    case NrbfTestData::Graph::DateTime:
      return "DateTime";
  }
  // Reached only with a value outside the cases above.
  return {};
}

class LocalFileStoreReferenceTest : public LocalStoreFixture,
                                    public ::testing::WithParamInterface<NrbfTestData::Reference> {
 protected:
  // Opens the reference file where the game keeps it, checks its content, and
  // writes it back through the store.
  template <typename T, typename Check>
  void OpenCheckAndWriteBack(Check check) {
    const NrbfTestData::Reference& reference = GetParam();
    const std::string path = DataFile(StoreName(reference));
    const Bytes original = NrbfTestData::Load(reference.name);
    WriteRaw(path, original);
    std::optional<T> read;
    // Stops here on failure, since the next line dereferences the value.
    ASSERT_TRUE(data().Open(read, StoreName(reference)));
    check(*read, NrbfTestData::Sidecar(reference.name));
    // With the original gone, the bytes compared below can only come from the write.
    fs::remove(path);
    EXPECT_EQ(data().Write(*read, StoreName(reference)), path);
    EXPECT_EQ(ReadRaw(path), original) << "written back byte for byte";
    EXPECT_TRUE(log().errors.empty());
  }
};

TEST_P(LocalFileStoreReferenceTest, OpensToItsContentAndWritesBackTheSameBytes) {
  // Picks the C++ type that matches the graph, as Open needs it at compile time.
  switch (GetParam().graph) {
    case NrbfTestData::Graph::MergeAbility:
      return OpenCheckAndWriteBack<MergeAbilityData>(
          [](const MergeAbilityData& read, const nlohmann::json& sidecar) {
            const NrbfMergeAbility expected = NrbfTestData::MergeAbility(sidecar);
            EXPECT_EQ(static_cast<std::int32_t>(read.eAbilityType), expected.eAbilityType);
            EXPECT_EQ(Items(read), expected.mergeObjectDataList->items);
            // Capacity and version are part of the graph, so losing either would also break the
            // byte-for-byte write back.
            EXPECT_EQ(read.mergeObjectDataList.capacity(), expected.mergeObjectDataList->capacity);
            EXPECT_EQ(read.mergeObjectDataList.version(), expected.mergeObjectDataList->version);
          });
    case NrbfTestData::Graph::TimerList:
      return OpenCheckAndWriteBack<NrbfList<NrbfTimerItem>>(
          [](const NrbfList<NrbfTimerItem>& read, const nlohmann::json& sidecar) {
            const auto expected = NrbfTestData::TimerList(sidecar);
            // An ASSERT leaves only this lambda, before the loop could index past a shorter list;
            // the write back still runs.
            ASSERT_EQ(read.items.size(), expected.items.size());
            for (std::size_t i = 0; i < read.items.size(); ++i) {
              EXPECT_EQ(read.items[i].id, expected.items[i].id);
              // Compared by bits, because == takes -0.0f for 0.0f and never finds a NaN equal to
              // itself.
              EXPECT_EQ(std::bit_cast<std::uint32_t>(read.items[i].remainSeconds),
                        std::bit_cast<std::uint32_t>(expected.items[i].remainSeconds));
            }
            EXPECT_EQ(read.capacity, expected.capacity);
            EXPECT_EQ(read.version, expected.version);
          });
    case NrbfTestData::Graph::DateTime:
      return OpenCheckAndWriteBack<NrbfDateTime>([](const NrbfDateTime& read, const nlohmann::json& sidecar) {
        EXPECT_EQ(read, NrbfTestData::DateTime(sidecar));
      });
  }
}

// Makes one test per reference file, named after it. googletest wants these names unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ReferenceFiles, LocalFileStoreReferenceTest,
                         ::testing::ValuesIn(NrbfTestData::References()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LocalFileStoreTest, EveryStoredTypeRoundTripsThroughItsFile) {
  MergeAbilityData merge = Kind(E_Ability::RATE_OF_FIRE, 5);
  // The list mixes objects at SLOT, one at a set row and column, others left as they were added,
  // and a removed one, so that the file has to carry more than a freshly filled list.
  merge.mergeObjectDataList[0]->row = MergeObjectData::SLOT;
  merge.mergeObjectDataList[0]->column = MergeObjectData::SLOT;
  merge.mergeObjectDataList[1]->row = 9;
  merge.mergeObjectDataList[1]->column = 13;
  merge.Remove(merge.mergeObjectDataList[2].get());
  data().Write(merge, "MergeAbilityData_RATE_OF_FIRE");
  std::optional<MergeAbilityData> mergeRead;
  ASSERT_TRUE(data().Open(mergeRead, "MergeAbilityData_RATE_OF_FIRE"));
  EXPECT_EQ(Items(*mergeRead), Items(merge));
  EXPECT_EQ(mergeRead->eAbilityType, E_Ability::RATE_OF_FIRE);
  EXPECT_EQ(mergeRead->mergeObjectDataList.capacity(), 8);
  // Five adds and one removal make 6. The capacity reached with the fifth item stays at 8 after
  // the removal.
  EXPECT_EQ(mergeRead->mergeObjectDataList.version(), 6);

  // The odd last digit would be lost if the ticks ever passed through a double, which holds every
  // whole number only up to 2^53.
  const NrbfDateTime time{638000000000000001, NrbfDateTime::Kind::Utc};
  data().Write(time);
  std::optional<NrbfDateTime> timeRead;
  ASSERT_TRUE(data().Open(timeRead));
  EXPECT_EQ(*timeRead, time);

  const NrbfList<NrbfTimerItem> timers{{{10, 299.5f}, {1999999997, -0.0f}}, 4, 7};
  data().Write(timers);
  std::optional<NrbfList<NrbfTimerItem>> timersRead;
  ASSERT_TRUE(data().Open(timersRead));
  ASSERT_EQ(timersRead->items.size(), 2u);
  EXPECT_EQ(timersRead->items[1].id, 1999999997);
  // These are the bits of -0.0f; comparing as floats would also accept a zero that had lost its
  // sign.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(timersRead->items[1].remainSeconds), 0x80000000u);
  EXPECT_EQ(timersRead->version, 7);
  EXPECT_TRUE(log().errors.empty());
}

TEST_F(LocalFileStoreTest, AGraphTheCodecCannotStoreLeavesTheFileAlone) {
  // A valid save comes first, so there is something the failing one could damage.
  data().Write(NrbfDateTime{1, NrbfDateTime::Kind::Utc});
  const Bytes before = ReadRaw(DataFile("DateTime"));
  // One tick past the largest value that can be stored. The graph is turned down with a logged
  // error, and the file keeps its earlier bytes.
  data().Write(NrbfDateTime{NrbfDateTime::kMaxTicks + 1, NrbfDateTime::Kind::Utc});
  EXPECT_EQ(log().Count("DateTime cannot be stored"), 1);
  EXPECT_EQ(ReadRaw(DataFile("DateTime")), before);
}

}  // namespace
}  // namespace savetest
