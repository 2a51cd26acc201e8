// Whatever the writer produces, the reader gives back unchanged, and the
// stream has the size the formatter's layout implies for that content.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "game/save/nrbf/NrbfReader.h"
#include "game/save/nrbf/NrbfWriter.h"
#include "tests/game/save/nrbf/NrbfTestData.h"

namespace nrbf_test {
namespace {

using namespace Vellmora;

// Bytes a run of n null slots takes: none, ObjectNull, ObjectNullMultiple256, ObjectNullMultiple.
std::size_t NullRunBytes(std::int64_t n) { return n == 0 ? 0 : n == 1 ? 1 : n <= 255 ? 2 : 5; }

// Header, library, root record, list reference, first ability value, list
// record and array header; then per item a reference, the first item in full
// and later ones through ClassWithId, each with its ability value.
std::size_t MergeStreamSize(const NrbfMergeAbility& data) {
  // Without a list the size is fixed at 358 bytes. The fourth term is the single byte of the null
  // that stands in place of the list reference, and the last is the MessageEnd record.
  if (!data.mergeObjectDataList) {
    return 17 + 69 + 224 + 1 + 46 + 1;
  }
  const auto k = static_cast<std::int64_t>(data.mergeObjectDataList->items.size());
  const std::int64_t c = data.mergeObjectDataList->capacity;
  // The first item carries its class description and takes 119 bytes; each later one takes 34.
  // Four items in a capacity of 4 give 119 + 34 * 3 = 221, and the whole stream 612 + 5 * 4 + 0 +
  // 221 + 1 = 854 bytes.
  const std::int64_t items = k == 0 ? 0 : 119 + 34 * (k - 1);
  return static_cast<std::size_t>(612 + 5 * k + static_cast<std::int64_t>(NullRunBytes(c - k)) + items + 1);
}

// Built like the merge stream but with no ability values: 61 bytes for the first item and 17 for
// each later one. Two items in a capacity of 4 give 338 + 5 * 2 + 2 + (61 + 17) + 1 = 429.
std::size_t TimerStreamSize(const NrbfList<NrbfTimerItem>& list) {
  const auto k = static_cast<std::int64_t>(list.items.size());
  const std::int64_t items = k == 0 ? 0 : 61 + 17 * (k - 1);
  return static_cast<std::size_t>(338 + 5 * k + static_cast<std::int64_t>(NullRunBytes(list.capacity - k)) +
                                  items + 1);
}

// The capacity is taken as given, even below count or negative, which lets the refusal test build
// lists that the writer must reject.
NrbfList<NrbfMergeItem> MergeList(std::int32_t count, std::int32_t capacity, std::int32_t ability) {
  NrbfList<NrbfMergeItem> list;
  list.capacity = capacity;
  list.version = count;
  for (std::int32_t i = 0; i < count; ++i) {
    // One item in seven, from index 3 on, gets -100 for both row and column; the others walk a
    // grid 14 columns wide. Index 15 gives level 16, row 1, column 1, and index 17 gives level 18
    // with -100 twice. Levels run from 1 to 30 and then start again.
    const bool inSlot = i % 7 == 3;
    list.items.push_back({i % 30 + 1, inSlot ? -100 : i / 14, inSlot ? -100 : i % 14, ability});
  }
  return list;
}

struct MergeCase {
  const char* name;
  NrbfMergeAbility data;
};

std::vector<MergeCase> MergeCases() {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  NrbfList<NrbfMergeItem> extremes = MergeList(0, 4, 0);
  // Three items replace the empty list while the capacity stays 4, so this case also has one null
  // slot beside its boundary values.
  extremes.items = {{kMax, kMin, kMax, kMin}, {0, -1, -1, -1}, {-5, 9, 13, 7}};
  extremes.version = kMin;
  // The gaps between size and capacity reach each branch of NullRunBytes: 4 - 4 = 0, 2 - 1 = 1,
  // 258 - 3 = 255 with 2 bytes, and 259 - 3 = 256 with 5 bytes. The names become test suffixes and
  // must be unique.
  return {
      {"NullList", {std::nullopt, 0}},
      {"NullListUnnamedKind", {std::nullopt, 7}},
      {"CapacityZero", {MergeList(0, 0, 3), 3}},
      {"EmptyWithCapacity", {MergeList(0, 4, 1), 1}},
      {"FullToCapacity", {MergeList(4, 4, 2), 2}},
      {"OneNullSlot", {MergeList(1, 2, 0), 0}},
      {"LongestShortNullRun", {MergeList(3, 258, 3), 3}},
      {"FirstLongNullRun", {MergeList(3, 259, 3), 3}},
      {"NullRunOfThousands", {MergeList(2, 70000, 1), 1}},
      {"FullKind", {MergeList(141, 256, 2), 2}},
      {"FullKindTrimmed", {MergeList(141, 141, 2), 2}},
      {"ExtremeValues", {extremes, -1}},
  };
}

class NrbfMergeRoundTripTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(NrbfMergeRoundTripTest, ReadsBackWhatWasWritten) {
  const NrbfMergeAbility& data = GetParam().data;
  const auto written = NrbfWriter::WriteMergeAbility(data);
  ASSERT_TRUE(written.ok()) << written.error();
  // The size is checked apart from the content: a writer that chose a longer record for the null
  // slots could still be read back correctly, and only the byte count would show it.
  EXPECT_EQ(written.value().size(), MergeStreamSize(data));
  const auto read = NrbfReader::ReadMergeAbility(written.value());
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value().eAbilityType, data.eAbilityType);
  // Presence must agree before either list is dereferenced. An absent list and an empty one are
  // different contents, so NullList must not come back as a list without items.
  ASSERT_EQ(read.value().mergeObjectDataList.has_value(), data.mergeObjectDataList.has_value());
  if (data.mergeObjectDataList) {
    EXPECT_EQ(read.value().mergeObjectDataList->items, data.mergeObjectDataList->items);
    EXPECT_EQ(read.value().mergeObjectDataList->capacity, data.mergeObjectDataList->capacity);
    EXPECT_EQ(read.value().mergeObjectDataList->version, data.mergeObjectDataList->version);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NrbfMergeRoundTripTest, ::testing::ValuesIn(MergeCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(NrbfTimerRoundTripTest, KeepsEverySecondsValueBitForBit) {
  constexpr auto kLimits = std::numeric_limits<float>();
  // Two literals are not exact: 1.0e-45f rounds to the smallest denormal, and 16777217.0f to
  // 16777216, since a float has 24 significant bits. The comparison works on the stored float, so
  // this does no harm.
  const std::vector<float> seconds = {0.0f, -0.0f, 299.5f, -12.25f, 0.1f, 1.0e-45f,
                                      kLimits.min(), -kLimits.min(), kLimits.denorm_min(), -kLimits.denorm_min(),
                                      kLimits.max(), kLimits.lowest(), kLimits.infinity(), -kLimits.infinity(),
                                      std::nextafter(1.0f, 2.0f), 16777217.0f};
  NrbfList<NrbfTimerItem> list;
  list.capacity = 32;
  list.version = 99;
  std::uint32_t id = 0x80000000u;  // ids from Int32 min upwards, wrapping past max
  for (const float value : seconds) {
    list.items.push_back({static_cast<std::int32_t>(id), value});
    // Unsigned addition wraps by definition, where signed overflow would be undefined. Index 8
    // reaches 0x80000000 + 8 * 0x10000001 = 0x100000008, of which 8 is kept.
    id += 0x10000001u;
  }
  const auto written = NrbfWriter::WriteTimerList(list);
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_EQ(written.value().size(), TimerStreamSize(list));
  const auto read = NrbfReader::ReadTimerList(written.value());
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value().capacity, 32);
  EXPECT_EQ(read.value().version, 99);
  ASSERT_EQ(read.value().items.size(), list.items.size());
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    EXPECT_EQ(read.value().items[i].id, list.items[i].id);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.value().items[i].remainSeconds),
              std::bit_cast<std::uint32_t>(list.items[i].remainSeconds))
        << "item " << i;
  }
}

TEST(NrbfTimerRoundTripTest, KeepsCapacityAndNullSlots) {
  struct Case {
    std::int32_t size;
    std::int32_t capacity;
  };
  // The gaps are 0, 1, 0, 2 and 295, so the null slots take 0, 1, 0, 2 and 5 bytes.
  for (const Case c : {Case{0, 0}, Case{0, 1}, Case{1, 1}, Case{2, 4}, Case{5, 300}}) {
    NrbfList<NrbfTimerItem> list;
    list.capacity = c.capacity;
    for (std::int32_t i = 0; i < c.size; ++i) {
      list.items.push_back({i, static_cast<float>(i) * 1.5f});
    }
    const auto written = NrbfWriter::WriteTimerList(list);
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_EQ(written.value().size(), TimerStreamSize(list));
    const auto read = NrbfReader::ReadTimerList(written.value());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().items.size(), static_cast<std::size_t>(c.size));
    EXPECT_EQ(read.value().capacity, c.capacity);
  }
}

TEST(NrbfDateTimeRoundTripTest, KeepsTicksAndKind) {
  using Kind = NrbfDateTime::Kind;
  // Zero and kMaxTicks are the ends of the accepted range. The value ending in 1 would expose any
  // rounding to a unit coarser than a tick.
  const std::vector<NrbfDateTime> times = {
      {0, Kind::Utc},
      {639335774456780000, Kind::Utc},
      {639335774456780000, Kind::Unspecified},
      {639335774456780001, Kind::Local},
      {1, Kind::LocalAmbiguousDst},
      {NrbfDateTime::kMaxTicks, Kind::Utc},
  };
  for (const auto& time : times) {
    const auto written = NrbfWriter::WriteDateTime(time);
    ASSERT_TRUE(written.ok()) << written.error();
    // The size is the same for all of these values, since ticks and kind are stored in fixed
    // width.
    EXPECT_EQ(written.value().size(), 78u);
    const auto read = NrbfReader::ReadDateTime(written.value());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), time);
  }
}

TEST(NrbfWriterTest, RefusesRecordsThatCannotBeStored) {
  // Each case lies outside a limit: capacity 2 for 3 items, capacity -1, one timer item in a list
  // left at its default capacity, ticks of -1 and kMaxTicks + 1, and a kind of 4.
  NrbfMergeAbility tooSmall{MergeList(3, 2, 0), 0};
  NrbfMergeAbility negative{MergeList(0, -1, 0), 0};
  NrbfList<NrbfTimerItem> timers;
  timers.items = {{1, 1.0f}};
  const std::vector<std::pair<const char*, NrbfResult<Bytes>>> cases = {
      {"merge capacity below size", NrbfWriter::WriteMergeAbility(tooSmall)},
      {"negative merge capacity", NrbfWriter::WriteMergeAbility(negative)},
      {"timer capacity below size", NrbfWriter::WriteTimerList(timers)},
      {"negative ticks", NrbfWriter::WriteDateTime({-1, NrbfDateTime::Kind::Utc})},
      {"ticks past the last day", NrbfWriter::WriteDateTime({NrbfDateTime::kMaxTicks + 1, NrbfDateTime::Kind::Utc})},
      {"unknown kind", NrbfWriter::WriteDateTime({5, static_cast<NrbfDateTime::Kind>(4)})},
  };
  for (const auto& [name, result] : cases) {
    EXPECT_FALSE(result.ok()) << name;
    // A refusal has to carry a reason, because an empty error stands for success in ReadError.
    EXPECT_FALSE(result.error().empty()) << name;
  }
}

}  // namespace
}  // namespace nrbf_test
