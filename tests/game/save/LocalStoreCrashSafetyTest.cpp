// A save cut short (the process killed, or the disk refusing more bytes) in
// the middle of writing its file keeps the previous graph readable. The file
// size limit makes the real write stop after a partial write, in a child
// process so that nothing else of the test run is limited.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "game/save/LocalDataManager.h"
#include "game/save/MergeAbilityData.h"
#include "tests/game/save/LocalStoreFixture.h"

namespace savetest {
namespace {

using namespace Vellmora;
namespace fs = std::filesystem;

constexpr rlim_t kBytesBeforeTheCut = 1024;

MergeAbilityData Kind(int items) {
  MergeAbilityData data;
  data.Initialize(E_Ability::HP);
  for (int i = 0; i < items; ++i) data.AddMergeObject(i % 30 + 1);
  return data;
}

class LocalStoreCrashSafetyTest : public LocalStoreFixture {
 protected:
  void SetUp() override {
    LocalStoreFixture::SetUp();
    data().SetFileWriter(nullptr);  // the real write beside and rename
    data().Write(Kind(3), "MergeAbilityData_HP");
    before_ = ReadRaw(path());
  }

  std::string path() const { return DataFile("MergeAbilityData_HP"); }

  // The full kind's graph is several times longer than the cut.
  static void WriteFullKindWithFileSizeLimit() {
    const rlimit limit{kBytesBeforeTheCut, kBytesBeforeTheCut};
    setrlimit(RLIMIT_FSIZE, &limit);
    data().Write(Kind(MergeAbilityData::CAPACITY), "MergeAbilityData_HP");
  }

  void ExpectTheOldGraph() {
    EXPECT_EQ(ReadRaw(path()), before_);
    std::optional<MergeAbilityData> read;
    ASSERT_TRUE(data().Open(read, "MergeAbilityData_HP"));
    EXPECT_EQ(read->Count(), 3);
  }

  Bytes before_;
};

TEST_F(LocalStoreCrashSafetyTest, AProcessKilledInTheMiddleOfASaveLeavesTheOldFileReadable) {
  // Past the limit the kernel kills the writer, as a crash or a power cut would stop it.
  EXPECT_EXIT(
      {
        WriteFullKindWithFileSizeLimit();
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGXFSZ), "");
  ExpectTheOldGraph();

  // The cut-off bytes went beside the file, never into it.
  std::vector<std::string> entries = FolderEntries();
  ASSERT_EQ(entries.size(), 2u);
  const std::string partial = DataFolder() + "/" + entries[entries[0] == "MergeAbilityData_HP.dat" ? 1 : 0];
  EXPECT_EQ(fs::file_size(partial), kBytesBeforeTheCut);

  // The next save after the restart goes through.
  data().Write(Kind(MergeAbilityData::CAPACITY), "MergeAbilityData_HP");
  std::optional<MergeAbilityData> read;
  ASSERT_TRUE(data().Open(read, "MergeAbilityData_HP"));
  EXPECT_EQ(read->Count(), MergeAbilityData::CAPACITY);
}

TEST_F(LocalStoreCrashSafetyTest, OpeningTheFolderAgainClearsWhatKilledSavesLeftButNotALiveWritersFile) {
  for (int kill = 0; kill < 3; ++kill) {
    EXPECT_EXIT(
        {
          WriteFullKindWithFileSizeLimit();
          std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGXFSZ), "");
  }
  ASSERT_EQ(FolderEntries().size(), 4u);  // the file and three cut-off temporaries
  // One that a writer still running may yet rename over its file.
  const std::string live = "MergeAbilityData_HP.dat.tmp-" + std::to_string(::getppid());
  WriteRaw(DataFolder() + "/" + live, Bytes{1, 2, 3});

  ASSERT_TRUE(data().SetUID("uid"));  // as at the next start
  std::vector<std::string> expected = {"MergeAbilityData_HP.dat", live};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(), expected);
  ExpectTheOldGraph();
}

TEST_F(LocalStoreCrashSafetyTest, ASaveRefusedHalfWayKeepsTheOldFileAndLeavesNothingBehind) {
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_IGN);  // the write now fails with "File too large"
        WriteFullKindWithFileSizeLimit();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  ExpectTheOldGraph();
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"MergeAbilityData_HP.dat"});
}

}  // namespace
}  // namespace savetest
