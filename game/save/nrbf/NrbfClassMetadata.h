#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/nrbf/NrbfMemberType.h"

namespace Vellmora {

// Name, library and members of a class as a full class record describes it.
// Later objects of the same class share it through ClassWithId.
struct NrbfClassMetadata {
  std::string name;
  std::optional<std::int32_t> libraryId;  // none for system classes
  std::vector<std::string> memberNames;
  std::vector<NrbfMemberType> memberTypes;  // parallel to memberNames

  bool isSystem() const { return !libraryId.has_value(); }

  std::optional<std::size_t> FindMember(std::string_view member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i) {
      if (memberNames[i] == member) {
        return i;
      }
    }
    return std::nullopt;
  }
};

}  // namespace Vellmora
