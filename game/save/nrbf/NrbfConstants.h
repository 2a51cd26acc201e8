#pragma once
#include <cstdint>

namespace Vellmora {

// Record tags of the .NET remoting binary format. Only the ones our save graphs
// use are listed; the reader refuses every other tag.
enum class NrbfRecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryArray = 7,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
};

// How a member is declared. Strings, object and primitive arrays never occur in
// our graphs, so they are not accepted.
enum class NrbfBinaryType : std::uint8_t { Primitive = 0, SystemClass = 3, Class = 4 };

// The primitive member types our graphs carry.
enum class NrbfPrimitiveType : std::uint8_t { Int32 = 8, Int64 = 9, Single = 11, UInt64 = 16 };

// BinaryArray layout: only one-dimensional, zero-based arrays occur.
inline constexpr std::uint8_t kNrbfSingleArray = 0;

}  // namespace Vellmora
