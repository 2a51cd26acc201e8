#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/save/nrbf/NrbfByteReader.h"
#include "game/save/nrbf/NrbfConstants.h"
#include "game/save/nrbf/NrbfParsedStream.h"
#include "game/save/nrbf/NrbfResult.h"

namespace Vellmora {

// Record level of the reader: turns a stream into its libraries, class
// descriptions and objects, without knowing what the classes mean.
//
// Strict by design: only the record kinds, member types and array layouts that
// our save graphs use are accepted; every count and length is checked against
// the bytes left; ids must be unique; inline records nest at most kMaxNesting
// deep. References may point forward (that is normal), but every one must
// resolve by the MessageEnd record, where reading stops. Whatever follows
// MessageEnd (an old file's tail) is never looked at.
class NrbfRecordReader {
 public:
  static constexpr int kMaxNesting = 8;

  static NrbfResult<NrbfParsedStream> Read(std::span<const std::uint8_t> bytes);

 private:
  explicit NrbfRecordReader(std::span<const std::uint8_t> bytes);

  bool ReadStream();
  bool ReadHeader();
  bool ReadLibrary();
  bool ReadClass(NrbfRecordType tag, int depth, std::int32_t& id);
  bool ReadClassMetadata(NrbfRecordType tag, NrbfClassMetadata& metadata);
  bool ReadBinaryType(NrbfBinaryType& out);
  bool ReadPrimitiveType(NrbfPrimitiveType& out);
  bool ReadTypeInfo(NrbfMemberType& member);
  bool ReadLibraryId(std::int32_t& out);
  bool ReadMemberValues(std::size_t metadataIndex, int depth, std::size_t firstValue);
  bool ReadPrimitive(NrbfPrimitiveType type, NrbfValue& out);
  // A member value or array slot that is a record: reference, null(s) or inline class.
  bool ReadValueRecord(int depth, bool inArray, NrbfValue& out, std::int32_t& nullRun);
  bool ReadArray();
  bool ReadArrayElements(NrbfObject& array);
  bool ClaimObjectId(std::int32_t id, bool topLevel, NrbfObject::Kind kind, std::size_t& slot);
  bool Finish();

  NrbfByteReader in_;
  NrbfParsedStream stream_;
  std::vector<std::int32_t> references_;
};

}  // namespace Vellmora
