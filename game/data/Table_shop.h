/*
 * Holds the shop rows in file order together with an id index.
 */
#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "game/data/Table_Base.h"
#include "game/data/Table_shopRow.h"

namespace Vellmora {

class Table_shop : public Table_Base {
 public:
  static constexpr const char* NAME = "shop";
  std::vector<Table_shopRow> listshopRow;
  // Points into listshopRow, so that vector must not be reallocated once TableManager has filled
  // the map.
  std::map<int32_t, Table_shopRow*> dicshopRow;
};

void from_json(const nlohmann::json& j, Table_shop& table);

}  // namespace Vellmora
