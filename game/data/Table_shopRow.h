#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Vellmora {

class Table_stringtableRow;

// A store product: the string ids of its price text per store.
class Table_shopRow {
 public:
  static constexpr int32_t PRODUCT_1 = 0;
  static constexpr int32_t PRODUCT_2 = 1;
  static constexpr int32_t PRODUCT_3 = 2;
  static constexpr int32_t PRODUCT_4 = 3;
  static constexpr int32_t PRODUCT_5 = 4;
  static constexpr int32_t PRODUCT_6 = 5;

  int32_t id = 0;
  int32_t price_cash_aos = 0;
  int32_t price_cash_ios = 0;
  // Resolved after loading; rows live in the string table, which outlives these links.
  const Table_stringtableRow* price_cash_aos_ref = nullptr;
  const Table_stringtableRow* price_cash_ios_ref = nullptr;

  // The localised price text (empty when the price row is missing).
  std::string GetPriceCash() const;
};

void from_json(const nlohmann::json& j, Table_shopRow& row);

}  // namespace Vellmora
