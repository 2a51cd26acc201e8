// Damaged streams: every truncation, byte flips, and targeted edits of the
// reference files. Each must be refused with a message (or, for a harmless
// edit, read), and never crash or hang.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/save/nrbf/NrbfReader.h"
#include "game/save/nrbf/NrbfWriter.h"
#include "tests/game/save/nrbf/NrbfTestData.h"

namespace nrbf_test {
namespace {

using namespace Vellmora;
using Graph = NrbfTestData::Graph;

// Gives the bare characters without a length prefix or a terminator, so a pattern can start in the
// middle of a name.
Bytes S(std::string_view text) { return Bytes(text.begin(), text.end()); }
Bytes I(std::int32_t value) { return NrbfTestData::Int32Bytes(value); }
// Joins byte pieces so that the patterns below can be written field by field. The left side is a
// copy and the operands stay unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Reads and re-writes; empty when the reader refuses the bytes.
std::optional<Bytes> Rewrite(Graph graph, const Bytes& bytes) {
  // Stays empty if the reader refuses the bytes. Once set, it holds the writer's result, which may
  // itself be an error.
  std::optional<NrbfResult<Bytes>> written;
  switch (graph) {
    case Graph::MergeAbility:
      if (auto read = NrbfReader::ReadMergeAbility(bytes)) written = NrbfWriter::WriteMergeAbility(read.value());
      break;
    case Graph::TimerList:
      if (auto read = NrbfReader::ReadTimerList(bytes)) written = NrbfWriter::WriteTimerList(read.value());
      break;
    case Graph::DateTime:
      if (auto read = NrbfReader::ReadDateTime(bytes)) written = NrbfWriter::WriteDateTime(read.value());
      break;
  }
  if (!written) {
    return std::nullopt;
  }
  // Whatever the reader lets through must be something the writer can express. A failure is
  // reported here, and the caller then gets an empty result as for refused bytes.
  EXPECT_TRUE(written->ok()) << "a stream that reads must write: " << written->error();
  return written->ok() ? std::optional<Bytes>(written->value()) : std::nullopt;
}

class NrbfDamagedFileTest : public ::testing::TestWithParam<NrbfTestData::Reference> {};

TEST_P(NrbfDamagedFileTest, RefusesEveryTruncation) {
  const Bytes full = NrbfTestData::Load(GetParam().name);
  // The full length is left out because that stream is valid. Every shorter one has lost at least
  // its final byte and must be refused.
  for (std::size_t length = 0; length < full.size(); ++length) {
    const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_NE(NrbfTestData::ReadError(GetParam().graph, cut), "") << "cut at " << length;
  }
}

// Offsets worth flipping: all of them, except in the middle of the full kind,
// which repeats the same reference and item records 140 times over; there
// every eleventh byte is enough.
bool WorthFlipping(std::size_t offset, std::size_t size) {
  constexpr std::size_t kHead = 600;
  constexpr std::size_t kTail = 200;
  // The size test comes first because size - kTail is unsigned and would wrap around for files
  // shorter than 200 bytes. Files of up to 800 bytes are flipped throughout. In one of 5000 bytes,
  // offsets 0 to 599 and 4800 to 4999 are all used, and between them only multiples of 11,
  // starting at 605.
  return size <= kHead + kTail || offset < kHead || offset >= size - kTail || offset % 11 == 0;
}

// A flip either breaks the stream or yields some other valid content; in the
// second case that content must survive a further write and read unchanged.
TEST_P(NrbfDamagedFileTest, SurvivesByteFlips) {
  const Bytes original = NrbfTestData::Load(GetParam().name);
  // The masks change the lowest bit, the highest bit and the whole byte. The highest bit is the
  // one that turns a length byte into a continued one or changes the sign of a number.
  for (const std::uint8_t mask : {0x01, 0x80, 0xff}) {
    for (std::size_t offset = 0; offset < original.size(); ++offset) {
      if (!WorthFlipping(offset, original.size())) {
        continue;
      }
      // Starts from the intact file each time, so exactly one byte is damaged per attempt.
      Bytes flipped = original;
      flipped[offset] ^= mask;
      const auto once = Rewrite(GetParam().graph, flipped);
      if (once) {
        // Compares the rewritten bytes with their own rewrite and not with the flipped input. The
        // reader accepts more than one byte form for the same content, such as a short and a long
        // null run, so the first write need not repeat the input.
        EXPECT_EQ(Rewrite(GetParam().graph, *once), once) << "offset " << offset << " mask " << int{mask};
      }
    }
  }
}

// Uses the reference name as the test name suffix. GoogleTest requires these to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(References, NrbfDamagedFileTest, ::testing::ValuesIn(NrbfTestData::References()),
                         [](const auto& param) { return std::string(param.param.name); });

// One targeted edit: at the given occurrence of a byte pattern, skip some
// bytes, remove some and insert others.
struct Edit {
  const char* what;
  const char* file;
  Graph graph;
  Bytes pattern;
  // Counted from the start of the pattern, not from its end, so the pattern can include bytes
  // ahead of the edited ones just to make the place unique.
  std::size_t skip;
  std::size_t remove;
  Bytes insert;
  const char* expected;  // part of the error; "" for any error; nullptr when the edit is harmless
  // Zero stands for the first match. It is raised where the same text appears earlier in the file
  // in another role.
  int occurrence = 0;
};

// For "format 2.0" the pattern is 1 + 4 + 4 = 9 bytes long. Skipping 9 lands directly behind it,
// where four bytes are removed and the integer 2 is put in their place.
Bytes Apply(const Edit& edit) {
  Bytes bytes = NrbfTestData::Load(edit.file);
  std::size_t at = NrbfTestData::Find(bytes, edit.pattern);
  for (int i = 0; i < edit.occurrence; ++i) {
    // Searches on from one byte after the last match, so overlapping matches are found too.
    at = NrbfTestData::Find(bytes, edit.pattern, at + 1);
  }
  const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(at + edit.skip);
  bytes.erase(first, first + static_cast<std::ptrdiff_t>(edit.remove));
  // The position is worked out again from the index because erasing has invalidated the earlier
  // iterator.
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at + edit.skip), edit.insert.begin(), edit.insert.end());
  return bytes;
}

// The reference most edits start from: three items in an array of eight slots, with the last five
// written as one null run.
constexpr const char* kHp = "merge_hp_capacity_gap";
constexpr const char* kTimers = "timer_list";
constexpr const char* kDate = "datetime_utc";
constexpr Graph kMerge = Graph::MergeAbility;
constexpr Graph kTimer = Graph::TimerList;
constexpr Graph kTime = Graph::DateTime;

// The record tag, the root id at offset 1 and the header id at offset 5. The format version
// follows directly after these nine bytes.
const Bytes kHeaderStart = Bytes{0x00} + I(1) + I(-1);
const Bytes kLibraryStart = Bytes{0x0c} + I(2);
// The last byte, 0x19, is the length of the root class name, 25 characters. It sits at offset 5,
// where the edits replace it with broken length prefixes.
const Bytes kRootRecord = Bytes{0x05} + I(1) + Bytes{0x19};
const Bytes kListReference = Bytes{0x09} + I(3);
// The list's size is the next value after this reference, so skipping these five bytes reaches it.
const Bytes kArrayReference = Bytes{0x09} + I(5);
// Offsets used by the edits: 5 for the array layout, 6 for the number of dimensions, 10 for the
// length, and 14, just past the pattern, for the element type.
const Bytes kArrayHeader = Bytes{0x07} + I(5) + Bytes{0x00} + I(1) + I(8);
const Bytes kFirstElement = Bytes{0x09} + I(6);
// The name has 26 characters and the library id four bytes, so the type byte of the size member is
// at offset 30.
const Bytes kSizeType = S("Vellmora.MergeObjectData[]") + I(2) + Bytes{0x08};
// One kind byte for each of the four members, then the detail for the first. Offset 3 is therefore
// the ability's kind and offset 4 is the level's primitive type.
const Bytes kItemTypes = Bytes{0x00, 0x00, 0x00, 0x04, 0x08};
// An object that reuses an earlier description: its own id is at offset 1 and the id of the object
// it borrows from at offset 5.
const Bytes kSecondItem = Bytes{0x01} + I(7) + I(6);
const Bytes kFirstItemAbility = Bytes{0x01} + I(-9) + I(-4);
// The second 2, at offset 4, is the library id of the root record itself. The list reference
// behind it marks where the root's values begin.
const Bytes kRootLibraryId = I(2) + I(2) + kListReference;
// The tag, the id and the length byte take 6 bytes, so offset 29 is the last of the 24 letters of
// the name. Replacing one letter by another keeps the length byte correct, and only the class
// check can object.
const Bytes kItemRecord = Bytes{0x05} + I(6) + Bytes{0x18} + S("Vellmora.MergeObjectData");
const Bytes kTimerSecondsType = Bytes{0x00, 0x00, 0x08, 0x0b};
const Bytes kTimerFirstElement = Bytes{0x09} + I(4);
const Bytes kDateTypes = Bytes{0x00, 0x00, 0x09, 0x10};
// Two type bytes followed by the lowest byte of the ticks. Offset 2 thus changes the ticks by one,
// and offset 9 reaches their highest byte, which holds the sign.
const Bytes kDateTicks = Bytes{0x09, 0x10, 0xe0};

std::vector<Edit> Edits() {
  // Each row gives the label, file, kind, pattern, skip, remove, insert and expected error. With
  // the array length set to 7, the three items leave four slots, and the null run of five overruns
  // them. With 9, the ninth slot takes in the record that follows the array, so a slot behind the
  // size is no longer null. With the size set to 4, slot 3 falls on the first null.
  std::vector<Edit> edits = {
      // Header.
      {"no header", kHp, kMerge, {0x00}, 0, 1, {0x05}, "header"},
      {"format 2.0", kHp, kMerge, kHeaderStart, 9, 4, I(2), "version"},
      {"root id 0", kHp, kMerge, kHeaderStart, 1, 4, I(0), "root id"},
      {"root never defined", kHp, kMerge, kHeaderStart, 1, 4, I(99), "root object 99 is missing"},
      {"root is the item array", kHp, kMerge, kHeaderStart, 1, 4, I(5), "found an array"},
      {"header id changed", kHp, kMerge, kHeaderStart, 5, 4, I(7), nullptr},
      // Record kinds.
      {"reference as a top-level record", kTimers, kTimer, kLibraryStart, 0, 1, {0x09}, "not accepted here"},
      {"second header", kHp, kMerge, kRootRecord, 0, 0, kHeaderStart + I(1) + I(0), "not accepted"},
      {"string record as a value", kHp, kMerge, kListReference, 0, 1, {0x06}, "not accepted as a value"},
      {"array inline as a value", kHp, kMerge, kListReference, 0, 1, {0x07}, "not accepted as a value"},
      {"null run as a member value", kHp, kMerge, kListReference, 0, 1, {0x0d}, "not accepted as a value"},
      {"message end as a value", kHp, kMerge, kListReference, 0, 1, {0x0b}, "not accepted as a value"},
      // Counts and lengths.
      {"huge member count", kHp, kMerge, S("Vellmora.MergeAbilityData") + I(2), 25, 4, I(0x7fffffff), "member count"},
      {"negative member count", kHp, kMerge, S("Vellmora.MergeAbilityData") + I(2), 25, 4, I(-1), "member count"},
      {"huge name length", kHp, kMerge, kRootRecord, 5, 1, {0xff, 0xff, 0xff, 0xff, 0x07}, "string length"},
      {"endless length prefix", kHp, kMerge, kRootRecord, 5, 1, {0xff, 0xff, 0xff, 0xff, 0xff, 0x01}, "prefix"},
      {"huge array length", kHp, kMerge, kArrayHeader, 10, 4, I(0x7fffffff), ""},
      {"negative array length", kHp, kMerge, kArrayHeader, 10, 4, I(-1), "array length"},
      {"array one slot longer", kHp, kMerge, kArrayHeader, 10, 4, I(9), "past the size is not null"},
      {"array one slot shorter", kHp, kMerge, kArrayHeader, 10, 4, I(7), "overruns"},
      {"null run too long", kHp, kMerge, {0x0d, 0x05}, 1, 1, {0x06}, "overruns"},
      {"empty null run", kHp, kMerge, {0x0d, 0x05}, 1, 1, {0x00}, "empty null run"},
      {"negative long null run", kHp, kMerge, {0x0d, 0x05}, 0, 2, Bytes{0x0e} + I(-5), "null run"},
      {"long null run", kHp, kMerge, {0x0d, 0x05}, 0, 2, Bytes{0x0e} + I(5), nullptr},
      {"two-dimensional array", kHp, kMerge, kArrayHeader, 6, 4, I(2), "layout"},
      {"jagged array", kHp, kMerge, kArrayHeader, 5, 1, {0x01}, "layout"},
      {"array of primitives", kHp, kMerge, kArrayHeader, 14, 1, {0x00}, "primitives"},
      {"array of strings", kHp, kMerge, kArrayHeader, 14, 1, {0x01}, "unsupported member type"},
      // References.
      {"dangling reference", kHp, kMerge, kArrayReference, 1, 4, I(99), "never defines"},
      {"reference to id 0", kHp, kMerge, kArrayReference, 1, 4, I(0), "id 0"},
      {"list is the root itself", kHp, kMerge, kListReference, 1, 4, I(1), "found Vellmora.MergeAbilityData"},
      {"list array is the list", kHp, kMerge, kArrayReference, 1, 4, I(3), "item array"},
      {"item is its own array", kHp, kMerge, kFirstElement, 1, 4, I(5), "found an array"},
      {"item is the list", kHp, kMerge, kFirstElement, 1, 4, I(3), "found System.Collections.Generic.List`1"},
      {"item is an ability value", kHp, kMerge, kFirstElement, 1, 4, I(-4), "found Vellmora.E_Ability"},
      {"item is the root", kHp, kMerge, kFirstElement, 1, 4, I(1), "found Vellmora.MergeAbilityData"},
      {"timer is the timer list", kTimers, kTimer, kTimerFirstElement, 1, 4, I(1), "found Vellmora.SerializableList"},
      {"same item twice", kHp, kMerge, kFirstElement + Bytes{0x09} + I(7), 6, 4, I(6), nullptr},
      {"duplicate object id", kHp, kMerge, kSecondItem, 1, 4, I(6), "defined twice"},
      {"negative top-level id", kHp, kMerge, kRootRecord, 1, 4, I(-1), "not valid here"},
      {"unknown metadata id", kHp, kMerge, kFirstItemAbility, 5, 4, I(-3), "unknown metadata id"},
      {"metadata of an array", kHp, kMerge, kFirstItemAbility, 5, 4, I(5), "unknown metadata id"},
      {"undefined library", kHp, kMerge, kRootLibraryId, 4, 4, I(3), "before its library record"},
      {"invalid library id", kHp, kMerge, kLibraryStart, 1, 4, I(-2), "library id"},
      // Member types and names.
      {"size declared Single", kHp, kMerge, kSizeType, 30, 1, {0x0b}, "wrong type"},
      {"size declared Int64", kHp, kMerge, kSizeType, 30, 1, {0x09}, ""},
      {"level declared Single", kHp, kMerge, kItemTypes, 4, 1, {0x0b}, "wrong type"},
      {"ability declared primitive", kHp, kMerge, kItemTypes, 3, 1, {0x00}, "unsupported primitive type"},
      {"ability declared system class", kHp, kMerge, kItemTypes, 3, 1, {0x03}, ""},
      {"member declared string", kHp, kMerge, kItemTypes, 0, 1, {0x01}, "unsupported member type"},
      {"member declared object", kHp, kMerge, kItemTypes, 0, 1, {0x02}, "unsupported member type"},
      {"member declared primitive array", kHp, kMerge, kItemTypes, 0, 1, {0x07}, "unsupported member type"},
      {"seconds declared Int32", kTimers, kTimer, kTimerSecondsType, 3, 1, {0x08}, "wrong type"},
      {"ticks declared UInt64", kDate, kTime, kDateTypes, 2, 1, {0x10}, "wrong type"},
      {"date declared DateTime", kDate, kTime, kDateTypes, 3, 1, {0x0d}, "unsupported primitive type"},
      {"member renamed", kHp, kMerge, S("level"), 4, 1, S("x"), "without member level"},
      {"enum member renamed", kHp, kMerge, S("value__"), 6, 1, S("x"), "without member value__"},
      {"item class renamed", kHp, kMerge, kItemRecord, 29, 1, S("b"), "Vellmora.MergeObjectData expected"},
      {"enum class renamed", kHp, kMerge, S("Vellmora.E_Ability"), 17, 1, S("x"), "Vellmora.E_Ability expected",
       1},
      {"list class renamed", kHp, kMerge, S("List`1[["), 5, 1, S("2"), "expected", 1},
      {"list element renamed", kHp, kMerge, S("MergeObjectData, "), 0, 1, S("N"), "expected", 1},
      {"list library renamed", kHp, kMerge, S("Fennrick, Version"), 4, 1, S("o"), nullptr, 1},
      // List content.
      {"size past the items", kHp, kMerge, kArrayReference, 5, 4, I(4), "slot 3 is null"},
      {"size short of the items", kHp, kMerge, kArrayReference, 5, 4, I(2), "past the size is not null"},
      {"negative size", kHp, kMerge, kArrayReference, 5, 4, I(-1), "does not fit"},
      {"size past the capacity", kHp, kMerge, kArrayReference, 5, 4, I(9), "does not fit"},
      {"level changed", kHp, kMerge, I(4) + I(0) + I(2), 0, 4, I(5), nullptr},
      // Date-time.
      {"ticks and dateData disagree", kDate, kTime, kDateTicks, 2, 1, {0xe1}, "disagree"},
      {"negative ticks", kDate, kTime, kDateTicks, 9, 1, {0xff}, "out of range"},
  };
  // Tags the reader has no record for, each put in place of the root record's own tag.
  for (const std::uint8_t tag : {2, 3, 6, 8, 15, 16, 17, 18, 0x7f, 0xff}) {
    edits.push_back({"unknown record tag", kHp, kMerge, kRootRecord, 0, 1, {tag}, "record type"});
  }
  return edits;
}

TEST(NrbfEditedFileTest, RefusesBrokenEditsAndReadsHarmlessOnes) {
  for (const Edit& edit : Edits()) {
    const std::string error = NrbfTestData::ReadError(edit.graph, Apply(edit));
    if (edit.expected == nullptr) {
      // An edit without an expected message touches something the reader ignores or accepts in
      // another form, such as the header id or a long null run.
      EXPECT_EQ(error, "") << edit.what;
    } else {
      EXPECT_NE(error, "") << edit.what;
      // Asks for the specific message as well, so an edit that is refused for some unrelated
      // reason does not pass.
      EXPECT_NE(error.find(edit.expected), std::string::npos) << edit.what << ": " << error;
    }
  }
}

// The loop goes through all three kinds because each has its own entry point in the reader.
TEST(NrbfEditedFileTest, RefusesEmptyInput) {
  for (const Graph graph : {Graph::MergeAbility, Graph::TimerList, Graph::DateTime}) {
    EXPECT_NE(NrbfTestData::ReadError(graph, {}).find("end of data"), std::string::npos);
  }
}

}  // namespace
}  // namespace nrbf_test
