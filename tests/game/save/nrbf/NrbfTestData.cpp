/*
 * Turns the reference files on disk into inputs and expected values for the codec tests. A name
 * leads to a .dat stream and a .json sidecar; the sidecar is converted into the codec's own
 * structures, which tests compare with what was read or send through WriteSidecar to the matching
 * writer. Facts that a sidecar states twice are checked against each other during conversion, so a
 * mistake in the description is reported apart from a codec error. Checks here use EXPECT, since
 * ASSERT cannot be used in functions that return a value, so execution goes on after a failed
 * check.
 */
#include "tests/game/save/nrbf/NrbfTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <iterator>
#include <map>

#include "game/save/nrbf/NrbfReader.h"
#include "game/save/nrbf/NrbfWriter.h"

namespace nrbf_test {

using namespace Vellmora;

namespace {

std::string PathOf(std::string_view name, std::string_view extension) {
  return std::string(FENNRICK_TEST_DATA_DIR) + "/nrbf/" + std::string(name) + std::string(extension);
}

}  // namespace

const std::vector<NrbfTestData::Reference>& NrbfTestData::References() {
  // An entry needs both a .dat and a .json file of that name, and every NrbfReferenceFileTest then
  // runs on it.
  static const std::vector<Reference> references = {
      {"merge_power_empty", Graph::MergeAbility},
      {"merge_speed_one", Graph::MergeAbility},
      {"merge_hp_capacity_gap", Graph::MergeAbility},
      {"merge_rof_full", Graph::MergeAbility},
      {"merge_power_after_removals", Graph::MergeAbility},
      {"timer_list", Graph::TimerList},
      {"timer_list_empty", Graph::TimerList},
      {"datetime_utc", Graph::DateTime},
  };
  return references;
}

Bytes NrbfTestData::Load(std::string_view name) {
  // Binary mode keeps newline translation from altering bytes, and istreambuf_iterator keeps the
  // whitespace bytes that istream_iterator would skip. A missing file fails the test and yields an
  // empty vector.
  std::ifstream in(PathOf(name, ".dat"), std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing reference file " << name;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

nlohmann::json NrbfTestData::Sidecar(std::string_view name) {
  std::ifstream in(PathOf(name, ".json"));
  EXPECT_TRUE(in.good()) << "missing sidecar " << name;
  // With no file the parser gets no input and throws, so nothing is returned to the test.
  return nlohmann::json::parse(in);
}

std::int32_t NrbfTestData::AbilityValue(const nlohmann::json& value) {
  static const std::map<std::string, std::int32_t> names = {
      {"NONE", -1}, {"POWER", 0}, {"SPEED", 1}, {"RATE_OF_FIRE", 2}, {"HP", 3}};
  // Numbers pass through unchanged, so a sidecar can hold a value that has no name. Text is looked
  // up, HP giving 3, and an unknown name throws std::out_of_range.
  if (value.is_number_integer()) {
    return value.get<std::int32_t>();
  }
  return names.at(value.get<std::string>());
}

NrbfMergeAbility NrbfTestData::MergeAbility(const nlohmann::json& sidecar) {
  NrbfMergeAbility data;
  data.eAbilityType = AbilityValue(sidecar.at("eAbilityType"));
  // Null items stand for an absent list, as distinct from an empty array. Capacity, version and
  // size are then not read.
  if (sidecar.at("items").is_null()) {
    return data;
  }
  auto& list = data.mergeObjectDataList.emplace();
  list.capacity = sidecar.at("capacity").get<std::int32_t>();
  list.version = sidecar.at("version").get<std::int32_t>();
  for (const auto& item : sidecar.at("items")) {
    list.items.push_back({item.at("level").get<std::int32_t>(), item.at("row").get<std::int32_t>(),
                          item.at("column").get<std::int32_t>(), AbilityValue(item.at("eAbility"))});
  }
  EXPECT_EQ(list.items.size(), sidecar.at("size").get<std::size_t>());
  return data;
}

NrbfList<NrbfTimerItem> NrbfTestData::TimerList(const nlohmann::json& sidecar) {
  NrbfList<NrbfTimerItem> list;
  list.capacity = sidecar.at("capacity").get<std::int32_t>();
  list.version = sidecar.at("version").get<std::int32_t>();
  for (const auto& item : sidecar.at("items")) {
    // The hex text fixes every bit of the float: 4395C000, for instance, becomes 299.5. The
    // decimal value beside it serves only as a cross-check of that text.
    const auto bits = static_cast<std::uint32_t>(std::stoul(item.at("remainSecondsBits").get<std::string>(), nullptr, 16));
    list.items.push_back({item.at("id").get<std::int32_t>(), std::bit_cast<float>(bits)});
    EXPECT_EQ(list.items.back().remainSeconds, item.at("remainSeconds").get<float>());
  }
  EXPECT_EQ(list.items.size(), sidecar.at("size").get<std::size_t>());
  return list;
}

NrbfDateTime NrbfTestData::DateTime(const nlohmann::json& sidecar) {
  // LocalAmbiguousDst has no entry, so a sidecar that named it would throw in the lookup.
  static const std::map<std::string, NrbfDateTime::Kind> kinds = {
      {"Unspecified", NrbfDateTime::Kind::Unspecified},
      {"Utc", NrbfDateTime::Kind::Utc},
      {"Local", NrbfDateTime::Kind::Local}};
  NrbfDateTime time;
  time.ticks = sidecar.at("ticks").get<std::int64_t>();
  time.kind = kinds.at(sidecar.at("kind").get<std::string>());
  EXPECT_EQ(time.dateData(), sidecar.at("dateData").get<std::uint64_t>());
  return time;
}

std::string NrbfTestData::ReadError(Graph graph, const Bytes& bytes) {
  switch (graph) {
    case Graph::MergeAbility:
      return NrbfReader::ReadMergeAbility(bytes).error();
    case Graph::TimerList:
      return NrbfReader::ReadTimerList(bytes).error();
    case Graph::DateTime:
      return NrbfReader::ReadDateTime(bytes).error();
  }
  return "unknown graph";
}

Bytes NrbfTestData::WriteSidecar(Graph graph, const nlohmann::json& sidecar) {
  // Starts as a failure so that a graph outside the switch is reported by the check below. The
  // caller then gets an empty vector, which the length check in WritesTheReferenceBytes rejects.
  NrbfResult<Bytes> written = NrbfResult<Bytes>::Failure("unknown graph");
  switch (graph) {
    case Graph::MergeAbility:
      written = NrbfWriter::WriteMergeAbility(MergeAbility(sidecar));
      break;
    case Graph::TimerList:
      written = NrbfWriter::WriteTimerList(TimerList(sidecar));
      break;
    case Graph::DateTime:
      written = NrbfWriter::WriteDateTime(DateTime(sidecar));
      break;
  }
  EXPECT_TRUE(written.ok()) << written.error();
  return written.ok() ? written.value() : Bytes{};
}

// The offset counts from the start of bytes, not from the given position: in 1 2 3 2 3 the pattern
// 2 3 is at 1, or at 3 when from is 2. A miss also returns 0, so only the recorded failure tells
// it from a match at the start. The value of from must not exceed the size.
std::size_t NrbfTestData::Find(const Bytes& bytes, const Bytes& pattern, std::size_t from) {
  const auto found = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), pattern.begin(),
                                 pattern.end());
  EXPECT_NE(found, bytes.end()) << "pattern not found";
  return found == bytes.end() ? 0 : static_cast<std::size_t>(found - bytes.begin());
}

Bytes NrbfTestData::Int32Bytes(std::int32_t value) {
  // Gives the lowest byte first whatever the host's byte order: 300 becomes 2C 01 00 00 and -100
  // becomes 9C FF FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
          static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

}  // namespace nrbf_test
