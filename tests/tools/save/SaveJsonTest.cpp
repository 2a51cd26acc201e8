// The JSON form of a save: what a hand-made description may leave out, what
// it may not get wrong, and the exactness of floats and date-times.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "game/save/nrbf/NrbfSchema.h"
#include "tests/tools/save/SaveToolTestData.h"
#include "tools/save/DateTimeText.h"
#include "tools/save/SaveFileCodec.h"
#include "tools/save/SaveJson.h"

namespace savetool_test {
namespace {

using namespace Vellmora;
using namespace Vellmora::savetool;

// Checks the JSON form of a save against the binary one. Texts go through SaveJson::Parse into a
// graph, SaveFileCodec::Write turns graphs into bytes, and those bytes are compared with reference
// streams. Other tests go the opposite way, printing a graph and parsing it again to see that
// nothing is lost. The two helpers serve the two outcomes: Error() gives the message of a refused
// text, or an empty string if it was accepted, and Written() the bytes of an accepted one. The
// last tests cover the date-time text on its own.
std::string Error(const std::string& text) {
  auto graph = SaveJson::Parse(text);
  return graph.ok() ? std::string() : graph.error();
}

// Runs a description through parser and writer. Either step failing records a test failure and
// gives empty bytes, so the caller's comparison can still run.
Bytes Written(const std::string& text) {
  auto graph = SaveJson::Parse(text);
  EXPECT_TRUE(graph.ok()) << graph.error();
  if (!graph.ok()) return {};
  auto bytes = SaveFileCodec::Write(graph.value());
  EXPECT_TRUE(bytes.ok()) << bytes.error();
  return bytes.ok() ? bytes.value() : Bytes{};
}

// A faulty description and the message it must lead to. The messages are matched at the start
// only, so their wording may go on after the field and the fault.
struct Refused {
  const char* what;
  const char* json;
  const char* expected;  // the start of the message
};

// Many cases sit just past a limit. 2147483648 is one more than the largest Int32, 0x100000000
// needs 33 bits, and 3155378976000000000 is one tick past the end of year 9999. Others contradict
// themselves: 0x3F800000 is 1.0, not 1.5, and the top two bits of 0x4000000000000005 mean Utc, not
// Local. Syntax errors carry a zero-based offset: the x in the misspelt document is at 9, and the
// cut-off text is 21 characters long, so its error is at its end.
const Refused kRefused[] = {
    {"not an object", "[1]", "the document must be a JSON object"},
    {"no type", R"({"items": []})", "type: must be"},
    {"unknown type", R"({"type": "List"})", "type: \"List\" is not"},
    {"unknown field", R"({"type": "MergeAbilityData", "eAbilityType": "HP", "items": [], "colour": 1})",
     "colour: is not a field"},
    {"no kind", R"({"type": "MergeAbilityData", "items": []})", "eAbilityType: is missing"},
    {"kind misspelt", R"({"type": "MergeAbilityData", "eAbilityType": "Hp", "items": []})",
     "eAbilityType: \"Hp\" is not an ability"},
    {"no items", R"({"type": "MergeAbilityData", "eAbilityType": "HP"})", "items: is missing"},
    {"item field misspelt", R"({"type": "MergeAbilityData", "eAbilityType": "HP", "items": [{"lvl": 1}]})",
     "items[0].lvl: is not a field"},
    {"item without level", R"({"type": "MergeAbilityData", "eAbilityType": "HP", "items": [{"row": 1}]})",
     "items[0].level: is missing"},
    {"level as text",
     R"({"type": "MergeAbilityData", "eAbilityType": "HP", "items": [{"level": 1}, {"level": "2"}]})",
     "items[1].level: must be a whole number"},
    {"level past Int32",
     R"({"type": "MergeAbilityData", "eAbilityType": "HP", "items": [{"level": 2147483648}]})",
     "items[0].level: 2147483648 is out of range"},
    {"fractional row",
     R"({"type": "MergeAbilityData", "eAbilityType": "HP", "items": [{"level": 1, "row": 1.5}]})",
     "items[0].row: must be a whole number"},
    {"size disagrees",
     R"({"type": "MergeAbilityData", "eAbilityType": "HP", "size": 3, "items": [{"level": 1}]})",
     "size: 3 but there are 1 items"},
    {"capacity too small",
     R"({"type": "MergeAbilityData", "eAbilityType": "HP", "capacity": 1, "items": [{"level": 1}, {"level": 2}]})",
     "capacity: 1 is smaller than the 2 items"},
    {"null list with a size",
     R"({"type": "MergeAbilityData", "eAbilityType": "HP", "size": 0, "items": null})",
     "size: a null list has none"},
    {"timer without id", R"({"type": "SerializableList<TimerItem>", "items": [{"remainSeconds": 1}]})",
     "items[0].id: is missing"},
    {"timer without time", R"({"type": "SerializableList<TimerItem>", "items": [{"id": 1}]})",
     "items[0].remainSeconds: is missing"},
    {"time past a Single",
     R"({"type": "SerializableList<TimerItem>", "items": [{"id": 1, "remainSeconds": 1e39}]})",
     "items[0].remainSeconds: is out of the range of a Single"},
    {"time just past a Single",
     R"({"type": "SerializableList<TimerItem>", "items": [{"id": 1, "remainSeconds": -3.4028236e38}]})",
     "items[0].remainSeconds: is out of the range of a Single"},
    {"bits too long",
     R"({"type": "SerializableList<TimerItem>", "items": [{"id": 1, "remainSecondsBits": "0x100000000"}]})",
     "items[0].remainSecondsBits: must be a string"},
    {"bits without 0x",
     R"({"type": "SerializableList<TimerItem>", "items": [{"id": 1, "remainSecondsBits": "3F800000"}]})",
     "items[0].remainSecondsBits: must be a string"},
    {"time and bits disagree",
     R"({"type": "SerializableList<TimerItem>", "items": [{"id": 1, "remainSeconds": 1.5, "remainSecondsBits": "0x3F800000"}]})",
     "items[0].remainSeconds: 1.5 disagrees with its bits"},
    {"null time for finite bits",
     R"({"type": "SerializableList<TimerItem>", "items": [{"id": 1, "remainSeconds": null, "remainSecondsBits": "0x3F800000"}]})",
     "items[0].remainSeconds: is null"},
    {"date without a time", R"({"type": "DateTime", "kind": "Utc"})", "ticks: is missing"},
    {"negative ticks", R"({"type": "DateTime", "ticks": -1})", "ticks: -1 is out of range"},
    {"ticks past 9999", R"({"type": "DateTime", "ticks": 3155378976000000000})",
     "ticks: 3155378976000000000 is out"},
    {"ticks and dateData disagree", R"({"type": "DateTime", "ticks": 5, "dateData": 6})",
     "dateData: says 6 ticks"},
    {"kind and dateData disagree",
     R"({"type": "DateTime", "kind": "Local", "dateDataHex": "0x4000000000000005"})",
     "dateDataHex: disagrees with the kind"},
    {"unknown kind", R"({"type": "DateTime", "ticks": 5, "kind": "Zulu"})", "kind: must be"},
    {"no such day", R"({"type": "DateTime", "iso": "2023-02-29T00:00:00Z"})",
     "iso: \"2023-02-29T00:00:00Z\" is not a real"},
    {"iso with a zone", R"({"type": "DateTime", "iso": "2023-02-01T00:00:00+09:00"})",
     "iso: unexpected \"+09:00\""},
    {"iso and ticks disagree", R"({"type": "DateTime", "ticks": 0, "iso": "0001-01-01T00:00:00.0000001"})",
     "iso: says 1 ticks, ticks says 0"},
    {"library on a date", R"({"type": "DateTime", "ticks": 0, "library": "x"})", "library: is not a field"},
    {"syntax error", R"({"type": x})", "offset 9: not valid JSON"},
    {"cut short", R"({"type": "DateTime", )", "offset 21: not valid JSON"},
};

TEST(SaveJsonTest, RefusesMistakesNamingTheField) {
  for (const Refused& c : kRefused) {
    const std::string error = Error(c.json);
    // An accepted text gives an empty error, which cannot start with the expected words, so a
    // mistake that slips through fails here as well. Items are counted from 0 in the messages:
    // items[1].level is the second item.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
  }
}

TEST(SaveJsonTest, RefusesALibraryTheGameDoesNotWrite) {
  // Parsing lets a foreign library name through, and the writer is the one to refuse it. That is
  // why the graph is asserted good before the bytes are asserted bad.
  auto graph =
      SaveJson::Parse(R"({"type": "MergeAbilityData", "library": "Other", "eAbilityType": 0, "items": []})");
  ASSERT_TRUE(graph.ok()) << graph.error();
  auto bytes = SaveFileCodec::Write(graph.value());
  ASSERT_FALSE(bytes.ok());
  EXPECT_NE(bytes.error().find("library"), std::string::npos) << bytes.error();
}

// What a hand-made description leaves out is filled in as the game would have it.
TEST(SaveJsonTest, ShortDescriptionsWriteTheReferenceStreams) {
  struct Case {
    const char* reference;
    const char* json;
  };
  // The HP case must state its capacity: three items would get 4 by default, while the reference
  // has 8. The last three cases give one moment in three ways, as text, as the packed value whose
  // leading 4 marks Utc, and as ticks with the kind as a number, and must end in the same bytes.
  const Case cases[] = {
      {"merge_speed_one",
       R"({"type": "MergeAbilityData", "eAbilityType": "SPEED", "items": [{"level": 1}]})"},
      {"merge_power_empty", R"({"type": "MergeAbilityData", "eAbilityType": "POWER", "items": []})"},
      {"merge_hp_capacity_gap",
       R"({"type": "MergeAbilityData", "eAbilityType": "HP", "capacity": 8, "items": [
          {"level": 4, "row": 0, "column": 2}, {"level": 7, "row": -100, "column": -100},
          {"level": 30, "row": 9, "column": 13}]})"},
      {"timer_list", R"({"type": "SerializableList<TimerItem>", "items": [
          {"id": 10, "remainSeconds": 299.5}, {"id": 1999999997, "remainSeconds": -12.25}]})"},
      {"timer_list_empty", R"({"type": "SerializableList<TimerItem>", "items": []})"},
      {"datetime_utc", R"({"type": "DateTime", "iso": "2026-12-22T23:04:05.678Z"})"},
      {"datetime_utc", R"({"type": "DateTime", "dateDataHex": "0x48DF607FE0B214E0"})"},
      {"datetime_utc", R"({"type": "DateTime", "ticks": 639335774456780000, "kind": 1})"},
  };
  for (const Case& c : cases) {
    // Compares whole streams, so a wrong default anywhere, not only in the fields that were given,
    // shows up.
    EXPECT_EQ(Written(c.json), SaveToolTestData::Reference(c.reference)) << c.json;
  }
}

TEST(SaveJsonTest, ListCapacityGrowsAsTheGamesListDoes) {
  // Capacity starts at 4 with the first item and doubles when full, so 5 items need 8 and 9 need
  // 16. For 141 the steps are 4, 8, 16, 32, 64, 128, 256. An empty list stays at 0.
  const std::pair<int, int> sizes[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {9, 16}, {141, 256}};
  for (const auto& [size, capacity] : sizes) {
    std::string json = R"({"type": "SerializableList<TimerItem>", "items": [)";
    for (int i = 0; i < size; ++i)
      json += std::string(i > 0 ? ", " : "") + R"({"id": 1, "remainSeconds": 0})";
    auto graph = SaveJson::Parse(json + "]}");
    ASSERT_TRUE(graph.ok()) << graph.error();
    const auto& list = std::get<NrbfList<NrbfTimerItem>>(graph.value().content);
    EXPECT_EQ(list.capacity, capacity) << size;
    // The list's version is filled in as if the items had been added one at a time, each raising
    // it by one.
    EXPECT_EQ(list.version, size);
  }
}

// A null list and an empty one are different streams; both survive.
TEST(SaveJsonTest, KeepsANullListApartFromAnEmptyOne) {
  // Written and read back, so the difference has to survive the binary form and not only the
  // parser.
  const Bytes nullList = Written(R"({"type": "MergeAbilityData", "eAbilityType": "HP", "items": null})");
  auto read = SaveFileCodec::Read(nullList);
  ASSERT_TRUE(read.ok()) << read.error();
  // An absent optional is the null list; an empty one would be present and hold no items.
  EXPECT_FALSE(std::get<NrbfMergeAbility>(read.value().content).mergeObjectDataList.has_value());
  EXPECT_NE(SaveJson::Print(read.value()).find("\"items\": null"), std::string::npos);
  EXPECT_NE(nullList, Written(R"({"type": "MergeAbilityData", "eAbilityType": "HP", "items": []})"));
}

TEST(SaveJsonTest, AbilitiesWithoutANameStayNumbers) {
  // Neither 7 nor -5 has a name, and the item's own ability differs from that of its list. Both
  // numbers must be kept as given, not refused or brought into line.
  auto graph = SaveJson::Parse(
      R"({"type": "MergeAbilityData", "eAbilityType": 7, "items": [{"level": 1, "eAbility": -5}]})");
  ASSERT_TRUE(graph.ok()) << graph.error();
  const std::string printed = SaveJson::Print(graph.value());
  // The comma belongs to the search text, so that a longer number starting with 7 would not match.
  // The closing brace below does the same for -5.
  EXPECT_NE(printed.find("\"eAbilityType\": 7,"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\"eAbility\": -5}"), std::string::npos) << printed;
}

// Every bit pattern of a Single survives the JSON form, NaN payloads and the sign of zero included.
TEST(SaveJsonTest, TimesSurviveBitForBit) {
  // In order: both zeros, the smallest and largest subnormal, the largest finite value, 0.1,
  // -12.25, both infinities, then three NaNs that differ in sign and payload, the last one
  // signalling.
  const std::uint32_t patterns[] = {0x00000000, 0x80000000, 0x00000001, 0x007FFFFF, 0x7F7FFFFF, 0x3DCCCCCD,
                                    0xC1440000, 0x7F800000, 0xFF800000, 0x7FC00000, 0x7FC00001, 0xFFBFFFFF};
  for (const std::uint32_t bits : patterns) {
    SaveGraph graph;
    graph.library = std::string(NrbfSchema::kLibraryName);
    NrbfList<NrbfTimerItem> list;
    list.items.push_back({3, std::bit_cast<float>(bits)});
    // Capacity 4 and version 1 are what a list with one added item would have.
    list.capacity = 4;
    list.version = 1;
    graph.content = list;
    const std::string printed = SaveJson::Print(graph);
    auto back = SaveJson::Parse(printed);
    ASSERT_TRUE(back.ok()) << printed << back.error();
    const float seconds = std::get<NrbfList<NrbfTimerItem>>(back.value().content).items[0].remainSeconds;
    // The bits are compared because the values would not do: a NaN is unequal to itself, and -0
    // equals +0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(seconds), bits) << printed;
    // Without its bits, a finite time still comes back exactly from its decimal form.
    if (std::isfinite(seconds)) {
      // Infinities and NaNs have no JSON number, so only finite times can be read back without
      // their bits. Removing the bits leaves the decimal form as the parser's sole source, which
      // must then have enough digits to give the same Single.
      auto json = nlohmann::json::parse(printed);
      json["items"][0].erase("remainSecondsBits");
      auto decimal = SaveJson::FromJson(json);
      ASSERT_TRUE(decimal.ok()) << decimal.error();
      EXPECT_EQ(std::bit_cast<std::uint32_t>(
                    std::get<NrbfList<NrbfTimerItem>>(decimal.value().content).items[0].remainSeconds),
                bits)
          << printed;
    }
  }
}

TEST(SaveDateTimeTextTest, ShowsAndReadsTicksBothWays) {
  struct Case {
    std::int64_t ticks;
    NrbfDateTime::Kind kind;
    const char* iso;
  };
  // The dates sit at the edges of the calendar arithmetic: the first and last tick, 29 February in
  // 2000, 1 March in 2100, which has no leap day, and the last day of 1600, which ends a 400-year
  // cycle. A tick is 100 nanoseconds, so seven decimals show it exactly.
  const Case cases[] = {
      {0, NrbfDateTime::Kind::Utc, "0001-01-01T00:00:00.0000000Z"},
      {NrbfDateTime::kMaxTicks, NrbfDateTime::Kind::Utc, "9999-12-31T23:59:59.9999999Z"},
      {639335774456780000, NrbfDateTime::Kind::Utc, "2026-12-22T23:04:05.6780000Z"},
      {630873792000000000, NrbfDateTime::Kind::Local, "2000-02-29T00:00:00.0000000"},
      {621355968000000000, NrbfDateTime::Kind::Unspecified, "1970-01-01T00:00:00.0000000"},
      {662431844961234560, NrbfDateTime::Kind::Utc, "2100-03-01T12:34:56.1234560Z"},
      {504911231990000000, NrbfDateTime::Kind::Utc, "1600-12-31T23:59:59.0000000Z"},
  };
  for (const Case& c : cases) {
    // The Z appears for Utc only. Local and Unspecified look alike in the text, so reading it back
    // yields ticks and no kind.
    EXPECT_EQ(DateTimeText::Iso({c.ticks, c.kind}), c.iso);
    auto ticks = DateTimeText::ParseIso(c.iso);
    ASSERT_TRUE(ticks.ok()) << c.iso << ": " << ticks.error();
    EXPECT_EQ(ticks.value(), c.ticks) << c.iso;
  }
}

TEST(SaveDateTimeTextTest, RefusesWhatIsNotADateAndTime) {
  // Each text breaks one rule: the time or the seconds are missing, a space stands for the T, or
  // hour 24, month 0, day 32 and year 0 are out of range. 1900 is divisible by 100 but not by 400,
  // so it has no 29 February. A point needs at least one digit after it, and eight digits are
  // finer than a tick. A second Z or a leading sign is refused too.
  for (const char* text : {"", "2026-12-22", "2026-12-22 23:04:05", "2026-12-22T23:04", "2026-12-22T24:00:00",
                           "2026-00-10T00:00:00", "2026-12-32T00:00:00", "1900-02-29T00:00:00",
                           "0000-01-01T00:00:00", "2026-12-22T23:04:05.", "2026-12-22T23:04:05.12345678",
                           "2026-12-22T23:04:05ZZ", "+2026-12-22T23:04:05"}) {
    EXPECT_FALSE(DateTimeText::ParseIso(text).ok()) << text;
  }
}

}  // namespace
}  // namespace savetool_test
