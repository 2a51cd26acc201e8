/*
 * Reads the shop rows from parsed JSON; a missing list leaves the table without rows.
 */
#include "game/data/Table_shop.h"

#include <nlohmann/json.hpp>

namespace Vellmora {

void from_json(const nlohmann::json& j, Table_shop& table) {
  table.listshopRow = j.value("listshopRow", std::vector<Table_shopRow>());
}

}  // namespace Vellmora
