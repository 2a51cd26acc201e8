#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/data/StringId.h"

namespace Vellmora {

// One text in both languages. The named ids (Table_stringtableRow::OK, ...)
// are those of StringId, their one home.
class Table_stringtableRow : public StringId {
 public:
  int32_t id = 0;
  std::string Korean;
  std::string English;

  // Korean when the current language is Korean, English for every other language.
  std::string GetLocalString() const;
};

void from_json(const nlohmann::json& j, Table_stringtableRow& row);

}  // namespace Vellmora
