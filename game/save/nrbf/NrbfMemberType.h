#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "game/save/nrbf/NrbfConstants.h"

namespace Vellmora {

// Declared type of one class member (or of an array's elements): a primitive,
// a class of the system library, or a class of a library given by id.
struct NrbfMemberType {
  NrbfBinaryType binaryType = NrbfBinaryType::Primitive;
  NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Int32;  // Primitive only
  std::string className;                                       // SystemClass and Class only
  std::int32_t libraryId = 0;                                  // Class only

  static NrbfMemberType Primitive(NrbfPrimitiveType type) {
    NrbfMemberType member;
    member.primitiveType = type;
    return member;
  }
  static NrbfMemberType SystemClass(std::string name) {
    NrbfMemberType member;
    member.binaryType = NrbfBinaryType::SystemClass;
    member.className = std::move(name);
    return member;
  }
  static NrbfMemberType Class(std::string name, std::int32_t library) {
    NrbfMemberType member;
    member.binaryType = NrbfBinaryType::Class;
    member.className = std::move(name);
    member.libraryId = library;
    return member;
  }
};

}  // namespace Vellmora
