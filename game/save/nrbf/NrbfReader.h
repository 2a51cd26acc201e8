#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/save/nrbf/NrbfClassMetadata.h"
#include "game/save/nrbf/NrbfDateTime.h"
#include "game/save/nrbf/NrbfList.h"
#include "game/save/nrbf/NrbfMergeAbility.h"
#include "game/save/nrbf/NrbfParsedStream.h"
#include "game/save/nrbf/NrbfResult.h"
#include "game/save/nrbf/NrbfTimerItem.h"

namespace Vellmora {

// Graph level of the reader: checks a parsed stream against the layout of one
// of our save graphs and fills the matching record. Every object is checked
// for its class, its exact set of members and their types before it is used;
// members are found by name, as the platform's own reader does. Anything else
// is malformed and reported with a message that starts with the byte offset
// of the record at fault ("offset 123: ..."); nothing is thrown.
class NrbfReader {
 public:
  static NrbfResult<NrbfMergeAbility> ReadMergeAbility(std::span<const std::uint8_t> bytes);
  static NrbfResult<NrbfList<NrbfTimerItem>> ReadTimerList(std::span<const std::uint8_t> bytes);
  static NrbfResult<NrbfDateTime> ReadDateTime(std::span<const std::uint8_t> bytes);

 private:
  explicit NrbfReader(const NrbfParsedStream& stream) : stream_(stream) {}

  template <class T, class Map>
  static NrbfResult<T> Read(std::span<const std::uint8_t> bytes, Map map);

  bool MergeAbility(const NrbfObject& root, NrbfMergeAbility& out);
  bool DateTime(const NrbfObject& root, NrbfDateTime& out);
  // `owner` is the object whose member or slot holds the value: a failure is placed at its record.
  bool MergeItem(const NrbfObject& owner, std::int32_t id, NrbfMergeItem& out);
  bool TimerItem(const NrbfObject& owner, std::int32_t id, NrbfTimerItem& out);
  bool Ability(const NrbfObject& owner, const NrbfValue& value, std::int32_t& out);
  template <class T, class MapItem>
  bool List(const NrbfObject& list, std::string_view elementClass, NrbfList<T>& out, MapItem mapItem);
  bool ItemArray(const NrbfObject& list, const NrbfValue& value, std::string_view elementClass,
                 std::int32_t size, const NrbfObject*& out);

  // The object of the value, which must be an instance of the expected class.
  const NrbfObject* ClassObject(const NrbfObject& owner, const NrbfValue& value,
                                const NrbfClassMetadata& expected);
  bool CheckClass(const NrbfObject& object, const NrbfClassMetadata& expected);
  const NrbfValue& Member(const NrbfObject& object, std::string_view name) const;
  // Keeps the message, placed at the record of the object it is about; always false.
  bool Fail(const NrbfObject& where, std::string_view message);

  const NrbfParsedStream& stream_;
  std::string error_;
};

}  // namespace Vellmora
