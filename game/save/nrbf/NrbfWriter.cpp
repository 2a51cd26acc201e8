/*
 * Encodes a merge-ability graph, a timer list or a date-time as one complete stream. Each public
 * function checks its input, then uses a fresh NrbfWriter to emit header, root record, any records
 * that follow and the end record. Ids come from one counter, and the writer remembers which
 * library and class descriptions it has already written, so later objects refer back to them.
 * Objects are referenced first and written afterwards, while ability values sit inline in their
 * owner.
 */
#include "game/save/nrbf/NrbfWriter.h"

#include <cstddef>
#include <exception>
#include <limits>
#include <optional>
#include <string>

#include "game/save/nrbf/NrbfSchema.h"

namespace Vellmora {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each item takes two ids (its record and its ability value); keep the counter
// well inside Int32.
constexpr std::size_t kMaxItems = (std::numeric_limits<std::int32_t>::max() - 16) / 2;

// List relies on both checks: the item count is cast to Int32 there, and capacity minus size
// becomes the length of a null run, which must not be negative.
template <class T>
std::optional<std::string> ListProblem(const NrbfList<T>& list) {
  if (list.items.size() > kMaxItems) {
    return "too many list items: " + std::to_string(list.items.size());
  }
  // Testing for a negative first matters, because the cast to size_t would turn -1 into a huge
  // capacity that passes.
  if (list.capacity < 0 || static_cast<std::size_t>(list.capacity) < list.items.size()) {
    return "list capacity " + std::to_string(list.capacity) + " is smaller than its " +
           std::to_string(list.items.size()) + " items";
  }
  return std::nullopt;
}

// Runs a write, turning a failed allocation into an error result.
template <class Write>
NrbfResult<Bytes> Guarded(Write write) {
  try {
    return NrbfResult<Bytes>::Success(write());
  } catch (const std::exception& e) {
    return NrbfResult<Bytes>::Failure(std::string("writing failed: ") + e.what());
  }
}

}  // namespace

NrbfResult<Bytes> NrbfWriter::WriteMergeAbility(const NrbfMergeAbility& data) {
  if (data.mergeObjectDataList) {
    if (auto problem = ListProblem(*data.mergeObjectDataList)) {
      return NrbfResult<Bytes>::Failure(*problem);
    }
  }
  return Guarded([&] {
    NrbfWriter writer;
    const auto& list = data.mergeObjectDataList;
    writer.records_.Reserve(1024 + (list ? list->items.size() * 40 : 0));
    const std::int32_t rootId = writer.TakeId();
    writer.records_.Header(rootId);
    // Library() is evaluated as an argument, so its record is complete before ClassRecord writes
    // its first byte. The library thus follows the header and precedes the class that names it.
    writer.records_.ClassRecord(rootId, NrbfSchema::MergeAbilityData(writer.Library(), NrbfSchema::kLibraryName));
    std::int32_t listId = 0;
    if (list) {
      // The id is reserved now because the root's first member refers to the list, whose record
      // can only follow once the root's inline ability is finished.
      listId = writer.TakeId();
      writer.records_.MemberReference(listId);
    } else {
      writer.records_.Null();
    }
    writer.Ability(data.eAbilityType);
    if (list) {
      const auto metadata = NrbfSchema::List(NrbfSchema::kMergeObjectData, false, writer.Library(),
                                             NrbfSchema::kLibraryName);
      writer.List(listId, metadata, NrbfSchema::kMergeObjectData, *list,
                  [&writer](std::int32_t id, const NrbfMergeItem& item) { writer.MergeItem(id, item); });
    }
    writer.records_.MessageEnd();
    return writer.records_.Take();
  });
}

NrbfResult<Bytes> NrbfWriter::WriteTimerList(const NrbfList<NrbfTimerItem>& list) {
  if (auto problem = ListProblem(list)) {
    return NrbfResult<Bytes>::Failure(*problem);
  }
  return Guarded([&] {
    NrbfWriter writer;
    writer.records_.Reserve(512 + list.items.size() * 24);
    const std::int32_t rootId = writer.TakeId();
    writer.records_.Header(rootId);
    // Here the list itself is the root. Calling Library() before List puts the library record
    // ahead of the root record.
    const auto metadata =
        NrbfSchema::List(NrbfSchema::kTimerItem, true, writer.Library(), NrbfSchema::kLibraryName);
    writer.List(rootId, metadata, NrbfSchema::kTimerItem, list,
                [&writer](std::int32_t id, const NrbfTimerItem& item) { writer.TimerItem(id, item); });
    writer.records_.MessageEnd();
    return writer.records_.Take();
  });
}

NrbfResult<Bytes> NrbfWriter::WriteDateTime(const NrbfDateTime& time) {
  if (time.ticks < 0 || time.ticks > NrbfDateTime::kMaxTicks) {
    return NrbfResult<Bytes>::Failure("date-time ticks out of range: " + std::to_string(time.ticks));
  }
  // Kinds 0 to 3 pass; any other number cast to the enum is refused before a byte is written.
  if (static_cast<std::uint8_t>(time.kind) > 3) {
    return NrbfResult<Bytes>::Failure("unknown date-time kind");
  }
  return Guarded([&] {
    NrbfWriter writer;
    const std::int32_t rootId = writer.TakeId();
    writer.records_.Header(rootId);
    writer.records_.ClassRecord(rootId, NrbfSchema::DateTime());
    // Ticks first, then dateData, as NrbfSchema::DateTime declares them. No library record is
    // needed for a system class.
    writer.records_.Int64(time.ticks);
    writer.records_.UInt64(time.dateData());
    writer.records_.MessageEnd();
    return writer.records_.Take();
  });
}

// Writes the library record on the first call and returns the same id afterwards; 0 means not
// written yet. The first call must not fall between a record and its values, which is why the
// public functions make it early.
std::int32_t NrbfWriter::Library() {
  if (libraryId_ == 0) {
    libraryId_ = TakeId();
    records_.Library(libraryId_, NrbfSchema::kLibraryName);
  }
  return libraryId_;
}

void NrbfWriter::Ability(std::int32_t value) {
  // Enum values are value types: written inline, under the counter negated.
  const std::int32_t id = -TakeId();
  // The first ability carries the full description and later ones name it by its negative id: if
  // the first is -4, a later -8 is written as ClassWithId -8 with metadata id -4.
  if (abilityMetadataId_ == 0) {
    records_.ClassRecord(id, NrbfSchema::Ability(Library()));
    abilityMetadataId_ = id;
  } else {
    records_.ClassWithId(id, abilityMetadataId_);
  }
  records_.Int32(value);
}

// Shares itemMetadataId_ with TimerItem, which works because one writer instance serves one stream
// with a single item class.
void NrbfWriter::MergeItem(std::int32_t id, const NrbfMergeItem& item) {
  if (itemMetadataId_ == 0) {
    records_.ClassRecord(id, NrbfSchema::MergeObjectData(Library()));
    itemMetadataId_ = id;
  } else {
    records_.ClassWithId(id, itemMetadataId_);
  }
  records_.Int32(item.level);
  records_.Int32(item.row);
  records_.Int32(item.column);
  Ability(item.eAbility);
}

void NrbfWriter::TimerItem(std::int32_t id, const NrbfTimerItem& item) {
  if (itemMetadataId_ == 0) {
    records_.ClassRecord(id, NrbfSchema::TimerItem(Library()));
    itemMetadataId_ = id;
  } else {
    records_.ClassWithId(id, itemMetadataId_);
  }
  records_.Int32(item.id);
  records_.Single(item.remainSeconds);
}

// The list record, its backing array, then the items: the formatter's queue
// order for a chain of references like this one.
template <class T, class WriteItem>
void NrbfWriter::List(std::int32_t id, const NrbfClassMetadata& metadata, std::string_view elementClass,
                      const NrbfList<T>& list, WriteItem writeItem) {
  const auto size = static_cast<std::int32_t>(list.items.size());
  records_.ClassRecord(id, metadata);
  const std::int32_t arrayId = TakeId();
  records_.MemberReference(arrayId);
  records_.Int32(size);
  records_.Int32(list.version);
  // The array is as long as the capacity, not the item count, so the unused slots have to be
  // written as nulls below.
  records_.SingleArray(arrayId, list.capacity, NrbfMemberType::Class(std::string(elementClass), Library()));
  // Item ids must be consecutive, so all are taken in the loop below before writeItem can take
  // more for abilities. With first id 6, size 2 and capacity 4, the slots are references to 6 and
  // 7 and a run of two nulls; the abilities then get -8 and -9.
  const std::int32_t firstItemId = nextId_;
  for (std::int32_t i = 0; i < size; ++i) {
    records_.MemberReference(TakeId());
  }
  records_.NullSlots(list.capacity - size);
  for (std::int32_t i = 0; i < size; ++i) {
    // Recomputes the id that slot i referred to, so each record lands under the id the array
    // promised.
    writeItem(firstItemId + i, list.items[static_cast<std::size_t>(i)]);
  }
}

}  // namespace Vellmora
