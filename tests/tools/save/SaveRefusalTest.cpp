// Streams the game refuses are refused by the tool too, each with the byte
// offset the reader stopped at, and never a crash.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "game/save/nrbf/NrbfRecordWriter.h"
#include "game/save/nrbf/NrbfSchema.h"
#include "support/TempDir.h"
#include "tests/tools/save/SaveToolTestData.h"
#include "tools/save/SaveFileCodec.h"

namespace savetool_test {
namespace {

using namespace Vellmora;
using namespace Vellmora::savetool;
using Kind = SaveGraph::Kind;

// The message of a refusal, checked to start with an offset inside the input.
void ExpectPlacedRefusal(const Bytes& bytes, std::optional<Kind> kind, const std::string& what) {
  // With no kind given the reader has to find it from the stream itself; with one given it must
  // hold the stream to that kind. Both ways go through the same checks here.
  auto read = SaveFileCodec::Read(bytes, kind);
  // ASSERT leaves only this helper, so the loops that call it go on to their next input. The text
  // in what is then the only sign of which input failed.
  ASSERT_FALSE(read.ok()) << what;
  const auto offset = SaveToolTestData::LeadingOffset(read.error());
  ASSERT_TRUE(offset.has_value()) << what << ": " << read.error();
  // An offset equal to the size is allowed: a reader that runs out of input may stop right at its
  // end, and for the empty stream 0 is the one value that passes.
  EXPECT_LE(*offset, bytes.size()) << what << ": " << read.error();
}

class SaveTruncationTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SaveTruncationTest, RefusesEveryCutWithItsOffset) {
  const Bytes full = SaveToolTestData::Reference(GetParam());
  const auto kind = SaveFileCodec::Read(full).value().kind();
  // Starts at the empty stream and stops one byte short of the whole, which is sound and would be
  // read without a refusal.
  for (std::size_t length = 0; length < full.size(); ++length) {
    const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    ExpectPlacedRefusal(cut, std::nullopt, "cut at " + std::to_string(length));
    ExpectPlacedRefusal(cut, kind, "cut at " + std::to_string(length) + ", kind known");
  }
}

INSTANTIATE_TEST_SUITE_P(References, SaveTruncationTest, ::testing::ValuesIn(SaveToolTestData::kReferences),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

TEST(SaveGarbageTest, RefusesRandomBytesWithTheirOffset) {
  // A fixed seed gives the same 400 inputs on every run, so the number in a failure message is
  // enough to find its bytes again.
  std::mt19937 random(7);
  const Bytes header = {0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff,
                        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  for (int i = 0; i < 400; ++i) {
    // Half of them behind a valid header, to get past the first check.
    Bytes bytes = i % 2 == 0 ? Bytes{} : header;
    // Gives 1 to 600 bytes, so the shortest input is a single byte and the longest, behind the 17
    // of the header, is 617.
    const std::size_t length = 1 + random() % 600;
    for (std::size_t b = 0; b < length; ++b) bytes.push_back(static_cast<std::uint8_t>(random()));
    ExpectPlacedRefusal(bytes, std::nullopt, "garbage " + std::to_string(i));
    ExpectPlacedRefusal(bytes, Kind::MergeAbility, "garbage " + std::to_string(i) + " as a merge board");
  }
}

// Streams that are sound records but the wrong graph: the refusal points at the root's record.
TEST(SaveGarbageTest, PlacesAWrongGraphAtItsRootRecord) {
  struct Case {
    const char* file;
    Kind readAs;
    std::size_t rootRecord;  // header 17, then the library record when there is one
  };
  // Each stream is read as a kind it does not hold. The three with a library record have their
  // root at 17 + 69 = 86; the date has none, so its root follows the header at 17.
  const Case cases[] = {
      {"timer_list", Kind::MergeAbility, 17 + 69},
      {"merge_speed_one", Kind::TimerList, 17 + 69},
      {"datetime_utc", Kind::MergeAbility, 17},
      {"merge_power_empty", Kind::DateTime, 17 + 69},
  };
  for (const Case& c : cases) {
    auto read = SaveFileCodec::Read(SaveToolTestData::Reference(c.file), c.readAs);
    ASSERT_FALSE(read.ok()) << c.file;
    EXPECT_EQ(SaveToolTestData::LeadingOffset(read.error()), c.rootRecord) << c.file << ": " << read.error();
  }
}

TEST(SaveGarbageTest, RefusesARootOfAnotherClassWhenTheKindIsNotKnown) {
  NrbfRecordWriter w;
  w.Header(1);
  w.Library(2, NrbfSchema::kLibraryName);
  NrbfClassMetadata other;
  other.name = "Vellmora.SomethingElse";
  other.libraryId = 2;
  other.memberNames = {"value"};
  other.memberTypes = {NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)};
  // The id 1 is the one the header names as root, and libraryId 2 is the id of the library record
  // above. The ids must agree for the refusal to be about the class name and not about a broken
  // reference.
  w.ClassRecord(1, other);
  w.Int32(5);
  w.MessageEnd();
  auto read = SaveFileCodec::Read(w.Take());
  ASSERT_FALSE(read.ok());
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
  // offset is again 17 + 69 = 86, the class record.
  EXPECT_EQ(read.error().rfind("offset 86: the root object is a Vellmora.SomethingElse", 0), 0u)
      << read.error();
}

TEST(SaveGarbageTest, DumpRefusesADamagedFileWithItsNameAndOffset) {
  testsupport::TempDir dir;
  const Bytes full = SaveToolTestData::Reference("merge_hp_capacity_gap");
  const auto cut = dir.path() / "MergeAbilityData_HP.dat";
  // Needs a reference of at least 400 bytes. The refusal is expected at 367, which is 33 bytes
  // before the cut, so the offset is not simply the length of the file.
  SaveToolTestData::WriteBytes(cut, Bytes(full.begin(), full.begin() + 400));
  const auto empty = dir.path() / "empty.dat";
  SaveToolTestData::WriteBytes(empty, {});
  for (const auto& [file, expected] : {std::pair{cut, "offset 367: "}, std::pair{empty, "offset 0: "}}) {
    const auto run = SaveToolTestData::Tool({"dump", file.string()});
    EXPECT_EQ(run.exitCode, 1);
    // Nothing may reach the output before the whole file has been read, or a redirected dump would
    // hold half a description.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(file.string() + ": " + expected), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace savetool_test
