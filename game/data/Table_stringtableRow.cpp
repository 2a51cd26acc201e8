/*
 * Reads one text row, with empty strings for missing languages, and picks the text to show.
 */
#include "game/data/Table_stringtableRow.h"

#include <nlohmann/json.hpp>

#include "game/data/LocalizationManager.h"

namespace Vellmora {

std::string Table_stringtableRow::GetLocalString() const {
  // The language is asked for on each call, so a language change takes effect without reloading
  // the tables.
  return LocalizationManager::Instance().GetCurrentLanguage() == LocalizationManager::LANGUAGE_KOREAN ? Korean
                                                                                                      : English;
}

void from_json(const nlohmann::json& j, Table_stringtableRow& row) {
  row.id = j.value("id", 0);
  row.Korean = j.value("Korean", std::string());
  row.English = j.value("English", std::string());
}

}  // namespace Vellmora
