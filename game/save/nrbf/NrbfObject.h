#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/save/nrbf/NrbfMemberType.h"

namespace Vellmora {

// A class instance or a one-dimensional array read from a stream.
struct NrbfObject {
  enum class Kind : std::uint8_t { Class, Array };

  // A non-null array slot. Null slots are not stored, so an array of any length
  // costs memory only for what the stream actually carries.
  struct Element {
    std::int32_t index = 0;
    std::int32_t objectId = 0;
  };

  Kind kind = Kind::Class;
  std::int32_t id = 0;
  // Where the object's record starts in the stream, so that a problem found
  // later, in the graph, can still be placed.
  std::size_t offset = 0;

  // Class: which metadata of the stream describes it, and where its member
  // values (in the metadata's member order) start in the stream's value table.
  std::size_t metadataIndex = 0;
  std::size_t firstValue = 0;

  // Array: declared element type, length, and the non-null slots in index order.
  NrbfMemberType elementType;
  std::int32_t length = 0;
  std::vector<Element> elements;
};

}  // namespace Vellmora
