/*
 * Holds the text rows in file order together with an id index.
 */
#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "game/data/Table_Base.h"
#include "game/data/Table_stringtableRow.h"

namespace Vellmora {

class Table_stringtable : public Table_Base {
 public:
  static constexpr const char* NAME = "stringtable";
  std::vector<Table_stringtableRow> liststringtableRow;
  // Points into liststringtableRow; shop rows link to the same elements, so the vector must stay
  // as it is after indexing.
  std::map<int32_t, Table_stringtableRow*> dicstringtableRow;
};

void from_json(const nlohmann::json& j, Table_stringtable& table);

}  // namespace Vellmora
