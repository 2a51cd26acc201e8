/*
 * Reads one shop row, with 0 for each missing number, and fetches its price text through the
 * linked string row.
 */
#include "game/data/Table_shopRow.h"

#include <nlohmann/json.hpp>

#include "game/data/Table_stringtableRow.h"

namespace Vellmora {

std::string Table_shopRow::GetPriceCash() const {
  // The link stays null until TableManager::SetReference has run.
  return price_cash_aos_ref != nullptr ? price_cash_aos_ref->GetLocalString() : std::string();
}

void from_json(const nlohmann::json& j, Table_shopRow& row) {
  row.id = j.value("id", 0);
  row.price_cash_aos = j.value("price_cash_aos", 0);
  row.price_cash_ios = j.value("price_cash_ios", 0);
}

}  // namespace Vellmora
