// Streams put together record by record, for shapes that a standard
// BinaryFormatter may produce (or a damaged file may hold) but that the
// reference files do not show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/save/nrbf/NrbfReader.h"
#include "game/save/nrbf/NrbfRecordReader.h"
#include "game/save/nrbf/NrbfRecordWriter.h"
#include "game/save/nrbf/NrbfSchema.h"
#include "tests/game/save/nrbf/NrbfTestData.h"

namespace nrbf_test {
namespace {

using namespace Vellmora;
using Graph = NrbfTestData::Graph;

// The library id that Start announces. Class records built with it depend on that record coming
// first in the stream.
constexpr std::int32_t kLibrary = 2;
constexpr std::int32_t kHp = 3;

// Opens a stream whose header names object 1 as the root, so each test has to give its outermost
// object the id 1.
NrbfRecordWriter Start() {
  NrbfRecordWriter w;
  w.Header(1);
  w.Library(kLibrary, NrbfSchema::kLibraryName);
  return w;
}

// Closes the stream and takes the bytes out of the writer, so nothing may be added to it
// afterwards.
Bytes Finish(NrbfRecordWriter& w) {
  w.MessageEnd();
  return w.Take();
}

// The plain list form. Passing true instead of false selects the serializable list that the timer
// tests use as their root.
NrbfClassMetadata MergeList() {
  return NrbfSchema::List(NrbfSchema::kMergeObjectData, false, kLibrary, NrbfSchema::kLibraryName);
}

NrbfMemberType ArrayOf(std::string_view elementClass) {
  return NrbfMemberType::Class(std::string(elementClass), kLibrary);
}

// Writes an enum as an object of its own: a class record followed by its single integer member.
// Callers use negative ids for these nested values and positive ids for objects that are referred
// to.
void Ability(NrbfRecordWriter& w, std::int32_t id, std::int32_t value) {
  w.ClassRecord(id, NrbfSchema::Ability(kLibrary));
  w.Int32(value);
}

// Values carry no names in the stream, so they have to follow in the order the metadata declares
// them: three integers and then the ability, written inline.
void Item(NrbfRecordWriter& w, std::int32_t id, std::int32_t abilityId) {
  w.ClassRecord(id, NrbfSchema::MergeObjectData(kLibrary));
  w.Int32(1);
  w.Int32(2);
  w.Int32(3);
  Ability(w, abilityId, kHp);
}

// Root 1 -> list 3 -> array 5 -> the given slots; then whatever `objects` adds.
Bytes MergeGraph(const std::function<void(NrbfRecordWriter&)>& slots, std::int32_t size, std::int32_t length,
                 const std::function<void(NrbfRecordWriter&)>& objects) {
  NrbfRecordWriter w = Start();
  w.ClassRecord(1, NrbfSchema::MergeAbilityData(kLibrary, NrbfSchema::kLibraryName));
  // Points forward to the list, which is written only after the root is complete. The ability, by
  // contrast, follows at once as a nested record.
  w.MemberReference(3);
  Ability(w, -4, kHp);
  w.ClassRecord(3, MergeList());
  w.MemberReference(5);
  // The size comes first and the version second. Both get the same number here because the tests
  // using this graph do not look at the version.
  w.Int32(size);
  w.Int32(size);
  // The length is passed apart from the size so that a test can leave unused slots or make the two
  // disagree.
  w.SingleArray(5, length, ArrayOf(NrbfSchema::kMergeObjectData));
  // Slots must come directly after the array header, since the reader takes the next records as
  // the array's elements. Separate objects can start only once all slots are filled.
  slots(w);
  objects(w);
  return Finish(w);
}

// The list, its array and the item all come before the root. The reader therefore has to find the
// root by the id in the header and not by its position.
TEST(NrbfCraftedStreamTest, ResolvesReferencesToObjectsWrittenEarlier) {
  NrbfRecordWriter w = Start();
  w.ClassRecord(3, MergeList());
  w.MemberReference(5);
  // Size 1 and version 7, while the array below has two slots. The unused slot is null and shows
  // up only as capacity 2.
  w.Int32(1);
  w.Int32(7);
  w.SingleArray(5, 2, ArrayOf(NrbfSchema::kMergeObjectData));
  w.MemberReference(6);
  w.Null();
  Item(w, 6, -7);
  w.ClassRecord(1, NrbfSchema::MergeAbilityData(kLibrary, NrbfSchema::kLibraryName));
  w.MemberReference(3);
  // Object -8 borrows the class description of object -7, the ability inside item 6, so only its
  // value follows.
  w.ClassWithId(-8, -7);
  w.Int32(kHp);
  const auto read = NrbfReader::ReadMergeAbility(Finish(w));
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value().eAbilityType, kHp);
  ASSERT_TRUE(read.value().mergeObjectDataList);
  EXPECT_EQ(read.value().mergeObjectDataList->capacity, 2);
  EXPECT_EQ(read.value().mergeObjectDataList->version, 7);
  EXPECT_EQ(read.value().mergeObjectDataList->items, (std::vector<NrbfMergeItem>{{1, 2, 3, kHp}}));
}

TEST(NrbfCraftedStreamTest, CopiesAnItemReferencedTwice) {
  NrbfRecordWriter w = Start();
  w.ClassRecord(1, NrbfSchema::List(NrbfSchema::kTimerItem, true, kLibrary, NrbfSchema::kLibraryName));
  w.MemberReference(3);
  w.Int32(2);
  w.Int32(2);
  w.SingleArray(3, 2, ArrayOf(NrbfSchema::kTimerItem));
  // Both slots name object 4. The result holds values and not shared objects, so the one record
  // becomes two equal items.
  w.MemberReference(4);
  w.MemberReference(4);
  w.ClassRecord(4, NrbfSchema::TimerItem(kLibrary));
  w.Int32(10);
  w.Single(1.5f);
  const auto read = NrbfReader::ReadTimerList(Finish(w));
  ASSERT_TRUE(read.ok()) << read.error();
  ASSERT_EQ(read.value().items.size(), 2u);
  for (const auto& item : read.value().items) {
    EXPECT_EQ(item.id, 10);
    EXPECT_EQ(item.remainSeconds, 1.5f);
  }
}

TEST(NrbfCraftedStreamTest, ReadsAPlainListOfTimers) {
  NrbfRecordWriter w = Start();
  // With false the root is an ordinary list, and the timer reader accepts it as well as the
  // serializable one.
  w.ClassRecord(1, NrbfSchema::List(NrbfSchema::kTimerItem, false, kLibrary, NrbfSchema::kLibraryName));
  w.MemberReference(3);
  w.Int32(1);
  w.Int32(5);
  w.SingleArray(3, 1, ArrayOf(NrbfSchema::kTimerItem));
  w.MemberReference(4);
  w.ClassRecord(4, NrbfSchema::TimerItem(kLibrary));
  w.Int32(1999999997);
  // A negative remaining time is still well-formed data, so the reader does not refuse it.
  w.Single(-3.0f);
  const auto read = NrbfReader::ReadTimerList(Finish(w));
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value().version, 5);
  ASSERT_EQ(read.value().items.size(), 1u);
  EXPECT_EQ(read.value().items[0].id, 1999999997);
}

TEST(NrbfCraftedStreamTest, AcceptsALibraryAnnouncedInsideAMemberValue) {
  NrbfRecordWriter w = Start();
  w.ClassRecord(1, NrbfSchema::MergeAbilityData(kLibrary, NrbfSchema::kLibraryName));
  // A null list is allowed and is reported as having no value, which differs from an empty list.
  w.Null();
  // The library record stands where the ability value is due. It only announces an id, so the
  // reader takes it in and goes on to the next record for the value. The ability's class then
  // belongs to that other library, which does not matter to the reader.
  w.Library(3, "Another, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
  w.ClassRecord(-3, NrbfSchema::Ability(3));
  w.Int32(1);
  const auto read = NrbfReader::ReadMergeAbility(Finish(w));
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_FALSE(read.value().mergeObjectDataList.has_value());
  EXPECT_EQ(read.value().eAbilityType, 1);
}

TEST(NrbfCraftedStreamTest, AcceptsItemsWrittenInsideTheArray) {
  // The item record sits in the slot itself, where the other graphs put a reference.
  const Bytes bytes = MergeGraph([](NrbfRecordWriter& w) { Item(w, 6, -7); }, 1, 1, [](NrbfRecordWriter&) {});
  const auto read = NrbfReader::ReadMergeAbility(bytes);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value().mergeObjectDataList->items, (std::vector<NrbfMergeItem>{{1, 2, 3, kHp}}));
}

TEST(NrbfCraftedStreamTest, FindsMembersByNameWhateverTheirOrder) {
  NrbfClassMetadata root = NrbfSchema::MergeAbilityData(kLibrary, NrbfSchema::kLibraryName);
  // Names and types are parallel lists, so both are swapped together. The values below follow the
  // new order, with the ability ahead of the list.
  std::swap(root.memberNames[0], root.memberNames[1]);
  std::swap(root.memberTypes[0], root.memberTypes[1]);
  NrbfRecordWriter w = Start();
  w.ClassRecord(1, root);
  Ability(w, -3, 2);
  w.Null();
  const auto read = NrbfReader::ReadMergeAbility(Finish(w));
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value().eAbilityType, 2);
}

// A stream that has to be refused. The bytes are built on demand, and the expected text is a part
// of the error message, so a row passes only if it fails for the intended reason.
struct Refused {
  const char* what;
  std::function<Bytes()> build;
  const char* expected;
};

const auto kNoObjects = [](NrbfRecordWriter&) {};

std::vector<Refused> RefusedStreams() {
  return {
      {"null ability",
       [] {
         NrbfRecordWriter w = Start();
         w.ClassRecord(1, NrbfSchema::MergeAbilityData(kLibrary, NrbfSchema::kLibraryName));
         w.Null();
         // The first null, the list, would be accepted. This one stands for the ability, which
         // must be present.
         w.Null();
         return Finish(w);
       },
       "Vellmora.E_Ability expected, found null"},
      {"ability declared Int64",
       [] {
         NrbfClassMetadata ability = NrbfSchema::Ability(kLibrary);
         ability.memberTypes[0] = NrbfMemberType::Primitive(NrbfPrimitiveType::Int64);
         NrbfRecordWriter w = Start();
         w.ClassRecord(1, NrbfSchema::MergeAbilityData(kLibrary, NrbfSchema::kLibraryName));
         w.Null();
         w.ClassRecord(-3, ability);
         // The value is eight bytes wide to match the changed declaration. The stream stays well
         // formed and only the member's type is at fault.
         w.Int64(1);
         return Finish(w);
       },
       "wrong type"},
      {"records nested without end",
       [] {
         NrbfClassMetadata box;
         box.name = "Vellmora.Box";
         box.libraryId = kLibrary;
         box.memberNames = {"inner"};
         box.memberTypes = {NrbfMemberType::Class("Vellmora.Box", kLibrary)};
         NrbfRecordWriter w = Start();
         w.ClassRecord(1, box);
         // Every pass opens another box as the inner value of the one before. Going two levels
         // past kMaxNesting makes the reader stop at its limit instead of recursing on for as long
         // as the data asks.
         for (std::int32_t depth = 1; depth <= NrbfRecordReader::kMaxNesting + 2; ++depth) {
           w.ClassWithId(-depth, 1);
         }
         w.Null();
         return Finish(w);
       },
       "nested too deeply"},
      {"object whose metadata is itself",
       [] {
         NrbfRecordWriter w = Start();
         // The record asks for the class description of object 1 while object 1 is still being
         // defined, so no such description is known yet.
         w.ClassWithId(1, 1);
         return Finish(w);
       },
       "unknown metadata id"},
      {"library defined twice",
       [] {
         NrbfRecordWriter w = Start();
         // Start has already announced library 2, and an id may be given out once only.
         w.Library(kLibrary, "Again");
         return Finish(w);
       },
       "library id 2 defined twice"},
      {"null slot among the items",
       [] {
         return MergeGraph(
             [](NrbfRecordWriter& w) {
               w.MemberReference(6);
               // Slots are counted from zero, so this is slot 1. Nulls are allowed behind the
               // size, but here the size is 3 and all three slots have to hold items.
               w.Null();
               w.MemberReference(7);
             },
             3, 3,
             [](NrbfRecordWriter& w) {
               Item(w, 6, -8);
               Item(w, 7, -9);
             });
       },
       "slot 1 is null"},
      {"item with an extra member",
       [] {
         // The extra member is declared and also written below, so the record can be read
         // completely. It is refused because an item must have exactly its four known members.
         NrbfClassMetadata item = NrbfSchema::MergeObjectData(kLibrary);
         item.memberNames.push_back("extra");
         item.memberTypes.push_back(NrbfMemberType::Primitive(NrbfPrimitiveType::Int32));
         return MergeGraph([](NrbfRecordWriter& w) { w.MemberReference(6); }, 1, 1,
                           [item](NrbfRecordWriter& w) {
                             w.ClassRecord(6, item);
                             w.Int32(1);
                             w.Int32(2);
                             w.Int32(3);
                             Ability(w, -7, kHp);
                             w.Int32(4);
                           });
       },
       "with 5 members"},
      {"list of timers in a merge kind",
       [] {
         NrbfRecordWriter w = Start();
         w.ClassRecord(1, NrbfSchema::MergeAbilityData(kLibrary, NrbfSchema::kLibraryName));
         w.MemberReference(3);
         Ability(w, -4, kHp);
         w.ClassRecord(3, NrbfSchema::List(NrbfSchema::kTimerItem, false, kLibrary, NrbfSchema::kLibraryName));
         w.MemberReference(5);
         // The list is empty, yet its class name is still checked, so a list of timers cannot pass
         // as an empty merge list.
         w.Int32(0);
         w.Int32(0);
         w.SingleArray(5, 0, ArrayOf(NrbfSchema::kTimerItem));
         return Finish(w);
       },
       "expected, found System.Collections.Generic.List`1[[Vellmora.TimerItem"},
      {"array of the wrong class",
       [] {
         NrbfRecordWriter w = Start();
         w.ClassRecord(1, NrbfSchema::MergeAbilityData(kLibrary, NrbfSchema::kLibraryName));
         w.MemberReference(3);
         Ability(w, -4, kHp);
         w.ClassRecord(3, MergeList());
         w.MemberReference(5);
         w.Int32(0);
         w.Int32(0);
         // The list has the right class and only the array's element class is wrong. That is
         // refused even though there is no element to read.
         w.SingleArray(5, 0, ArrayOf(NrbfSchema::kTimerItem));
         return Finish(w);
       },
       "item array of Vellmora.TimerItem"},
      {"list without an array",
       [] {
         NrbfRecordWriter w = Start();
         w.ClassRecord(1, NrbfSchema::MergeAbilityData(kLibrary, NrbfSchema::kLibraryName));
         w.MemberReference(3);
         Ability(w, -4, kHp);
         w.ClassRecord(3, MergeList());
         // Size 0 does not excuse a missing array: an empty list has to refer to an array of
         // length 0.
         w.Null();
         w.Int32(0);
         w.Int32(0);
         return Finish(w);
       },
       "list without its item array"},
      {"two roots referring to each other",
       [] {
         NrbfRecordWriter w = Start();
         w.ClassRecord(1, NrbfSchema::MergeAbilityData(kLibrary, NrbfSchema::kLibraryName));
         w.MemberReference(3);
         Ability(w, -4, kHp);
         // Object 3 is a second root-type object, and its own list member points back to object 1.
         // The class check on the list member refuses it before the circle could be followed.
         w.ClassWithId(3, 1);
         w.MemberReference(1);
         w.ClassWithId(-5, -4);
         w.Int32(kHp);
         return Finish(w);
       },
       "List`1[[Vellmora.MergeObjectData, Fennrick"},
      {"unresolved reference inside an unused object",
       [] { return MergeGraph([](NrbfRecordWriter& w) { w.Null(); }, 0, 1, [](NrbfRecordWriter& w) {
         Item(w, 6, -7);
         // Object 8 reuses the item's description, but nothing refers to it. Its ability points to
         // object 77, which is never defined, so the reader has to check references in objects
         // that the root does not reach as well.
         w.ClassWithId(8, 6);
         w.Int32(1);
         w.Int32(1);
         w.Int32(1);
         w.MemberReference(77);
       }); },
       "reference to object 77"},
  };
}

TEST(NrbfCraftedStreamTest, RefusesBrokenGraphs) {
  for (const Refused& c : RefusedStreams()) {
    // All rows are read as the merge kind, including those whose root is of another class. Those
    // fail earlier, while the records are being read.
    const std::string error = NrbfTestData::ReadError(Graph::MergeAbility, c.build());
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace nrbf_test
