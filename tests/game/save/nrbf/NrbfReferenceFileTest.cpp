// The reference streams come from a standard BinaryFormatter: reading them must
// give their documented content, and writing that content must give them back
// byte for byte.
#include <gtest/gtest.h>

#include <bit>

#include "game/save/nrbf/NrbfReader.h"
#include "game/save/nrbf/NrbfSchema.h"
#include "tests/game/save/nrbf/NrbfTestData.h"

namespace nrbf_test {
namespace {

using namespace Vellmora;
using Graph = NrbfTestData::Graph;

// Each parameter is one reference: its name finds the .dat stream and the .json sidecar, and its
// graph selects the reader and the writer. The fixture keeps no state, so every test loads its
// files again.
class NrbfReferenceFileTest : public ::testing::TestWithParam<NrbfTestData::Reference> {};

// A failed ASSERT returns from this function only, not from the test that called it. The sidecar
// must list its items: MergeAbility leaves the list unset when they are null, and the expected
// list is dereferenced here.
void ExpectMergeAbility(const Bytes& bytes, const nlohmann::json& sidecar) {
  const auto read = NrbfReader::ReadMergeAbility(bytes);
  ASSERT_TRUE(read.ok()) << read.error();
  const NrbfMergeAbility expected = NrbfTestData::MergeAbility(sidecar);
  EXPECT_EQ(read.value().eAbilityType, expected.eAbilityType);
  ASSERT_TRUE(read.value().mergeObjectDataList.has_value());
  const auto& list = *read.value().mergeObjectDataList;
  EXPECT_EQ(list.capacity, expected.mergeObjectDataList->capacity);
  EXPECT_EQ(list.version, expected.mergeObjectDataList->version);
  EXPECT_EQ(list.items, expected.mergeObjectDataList->items);
}

void ExpectTimerList(const Bytes& bytes, const nlohmann::json& sidecar) {
  const auto read = NrbfReader::ReadTimerList(bytes);
  ASSERT_TRUE(read.ok()) << read.error();
  const auto expected = NrbfTestData::TimerList(sidecar);
  EXPECT_EQ(read.value().capacity, expected.capacity);
  EXPECT_EQ(read.value().version, expected.version);
  ASSERT_EQ(read.value().items.size(), expected.items.size());
  for (std::size_t i = 0; i < expected.items.size(); ++i) {
    EXPECT_EQ(read.value().items[i].id, expected.items[i].id);
    // Compares bit patterns because == on floats takes 0.0 and -0.0 as equal and a NaN as unequal
    // to itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.value().items[i].remainSeconds),
              std::bit_cast<std::uint32_t>(expected.items[i].remainSeconds));
  }
}

void ExpectDateTime(const Bytes& bytes, const nlohmann::json& sidecar) {
  const auto read = NrbfReader::ReadDateTime(bytes);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value(), NrbfTestData::DateTime(sidecar));
}

void ExpectContent(Graph graph, const Bytes& bytes, const nlohmann::json& sidecar) {
  switch (graph) {
    case Graph::MergeAbility:
      return ExpectMergeAbility(bytes, sidecar);
    case Graph::TimerList:
      return ExpectTimerList(bytes, sidecar);
    case Graph::DateTime:
      return ExpectDateTime(bytes, sidecar);
  }
}

TEST_P(NrbfReferenceFileTest, ReadsToTheDocumentedContent) {
  ExpectContent(GetParam().graph, NrbfTestData::Load(GetParam().name), NrbfTestData::Sidecar(GetParam().name));
}

TEST_P(NrbfReferenceFileTest, WritesTheReferenceBytes) {
  const Bytes reference = NrbfTestData::Load(GetParam().name);
  const Bytes written = NrbfTestData::WriteSidecar(GetParam().graph, NrbfTestData::Sidecar(GetParam().name));
  // Equal lengths are settled first so that the loop can index both vectors. Stopping at the first
  // unequal byte gives one offset instead of a message for each shifted byte after it.
  ASSERT_EQ(written.size(), reference.size());
  for (std::size_t i = 0; i < reference.size(); ++i) {
    ASSERT_EQ(written[i], reference[i]) << "first difference at offset " << i;
  }
}

// The file store does not truncate, so a shorter graph leaves the old file's
// tail behind its MessageEnd record; that tail must be ignored.
TEST_P(NrbfReferenceFileTest, IgnoresAnOldTailAfterMessageEnd) {
  Bytes bytes = NrbfTestData::Load(GetParam().name);
  const Bytes tail = NrbfTestData::Load("merge_rof_full");
  // By the sizes in MergeStreamSize the header and library take 17 + 69 = 86 bytes, so offset 100
  // lies 14 bytes into the root record. The tail therefore starts in the middle of a record, not
  // at a fresh stream header.
  bytes.insert(bytes.end(), tail.begin() + 100, tail.end());
  ExpectContent(GetParam().graph, bytes, NrbfTestData::Sidecar(GetParam().name));
}

TEST_P(NrbfReferenceFileTest, NamesTheGameLibrary) {
  const auto sidecar = NrbfTestData::Sidecar(GetParam().name);
  if (sidecar.contains("library")) {
    EXPECT_EQ(sidecar.at("library").get<std::string>(), NrbfSchema::kLibraryName);
  }
}

TEST_P(NrbfReferenceFileTest, IsRefusedByTheReadersOfOtherGraphs) {
  const Bytes bytes = NrbfTestData::Load(GetParam().name);
  for (const Graph other : {Graph::MergeAbility, Graph::TimerList, Graph::DateTime}) {
    if (other != GetParam().graph) {
      // ReadError returns an empty string on success, so a non-empty one proves the refusal. The
      // number in the message is the enum value, 0 to 2, of the reader that accepted the stream.
      EXPECT_NE(NrbfTestData::ReadError(other, bytes), "") << static_cast<int>(other);
    }
  }
}

// The reference name becomes the suffix of the test name, so it must be unique and hold only
// letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(References, NrbfReferenceFileTest, ::testing::ValuesIn(NrbfTestData::References()),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace nrbf_test
