/*
 * Reads the string rows from parsed JSON; a missing list leaves the table without rows.
 */
#include "game/data/Table_stringtable.h"

#include <nlohmann/json.hpp>

namespace Vellmora {

void from_json(const nlohmann::json& j, Table_stringtable& table) {
  table.liststringtableRow = j.value("liststringtableRow", std::vector<Table_stringtableRow>());
}

}  // namespace Vellmora
