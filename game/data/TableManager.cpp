/*
 * Builds the shop and string tables in a fixed order: parse both, index both, link shop rows to
 * string rows, run each table's Init, then report completion. The rows live in the tables'
 * vectors, while the id maps, the price links and the look-up results are plain pointers into
 * them, so the vectors must stay unchanged after indexing. A failed load leaves its reason in
 * _strLoadError instead of reaching the callback, and Container picks that text up in its Update.
 */
#include "game/data/TableManager.h"

#include <execinfo.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/data/JsonManager.h"
#include "game/framework/Debug.h"

namespace Vellmora {

void TableManager::LoadJsonInAdvance(std::function<void()> onComplete_) {
  StartRoutine(JsonManager::Instance().LoadRoutine({Table_shop::NAME, Table_stringtable::NAME}, std::move(onComplete_)));
}

template <typename T>
std::unique_ptr<T> TableManager::LoadData() {
  const std::string key = T::NAME;
  std::string text = JsonManager::Instance().GetJsonByKey(key);
  // An empty text counts as a failure even when JsonManager recorded no reason, so a missing table
  // always leaves a non-empty loadError().
  if (text.empty()) {
    std::string why = JsonManager::Instance().lastError();
    _strLoadError = JsonManager::PathOf(key) + ": " + (why.empty() ? "the file is missing or empty" : why);
    return nullptr;
  }
  try {
    auto table = std::make_unique<T>();
    // Broken JSON syntax and a value of the wrong type both throw here, and the catch turns either
    // into a null table.
    from_json(nlohmann::json::parse(text), *table);
    return table;
  } catch (const std::exception& e) {
    Debug::LogError(JsonManager::ParseErrorMessage(key));
    _strLoadError = JsonManager::PathOf(key) + ": not valid table data (" + e.what() + ")";
    if (JsonManager::Instance().lacksByteOrderMark(key))
      _strLoadError += "; the file does not begin with the UTF-8 byte-order mark, and its first 3 bytes are skipped";
    return nullptr;
  }
}

bool TableManager::Reflection() {
  auto index = [this](auto& list, auto& dic, const char* rowName, const char* file) {
    dic.clear();
    for (auto& row : list) {
      // emplace refuses a key already present, so the second of two rows with id 7 ends the load.
      // A row without an id in its JSON gets 0, so two such rows collide as well.
      if (!dic.emplace(row.id, &row).second) {
        std::string message = std::string("[") + rowName + "] class have same id = " + std::to_string(row.id);
        Debug::LogError(message);
        _strLoadError = JsonManager::PathOf(file) + ": two rows have the id " + std::to_string(row.id);
        throw std::runtime_error(message);
      }
    }
  };
  index(shop->listshopRow, shop->dicshopRow, "shopRow", Table_shop::NAME);
  index(stringtable->liststringtableRow, stringtable->dicstringtableRow, "stringtableRow", Table_stringtable::NAME);
  return true;
}

void TableManager::SetReference() {
  for (auto& row : shop->listshopRow) {
    // Needs the finished string index. An id of EMPTY gives a null link quietly; another id
    // without a row logs an error and also gives null.
    row.price_cash_aos_ref = GetstringtableRow(row.price_cash_aos);
    row.price_cash_ios_ref = GetstringtableRow(row.price_cash_ios);
  }
}

void TableManager::LoadAllData(DelegateLoadComplete del) {
  if (_bLoadComplete) return;
  delegateLoadComplete = std::move(del);
  _strLoadError.clear();
  shop = LoadData<Table_shop>();
  stringtable = LoadData<Table_stringtable>();
  if (!shop || !stringtable) {
    // A table without its text cannot be indexed: the load stops here.
    delegateLoadComplete = nullptr;
    return;
  }
  Reflection();  // throws on a duplicate id, which ends the load
  SetReference();
  shop->Init();
  stringtable->Init();
  if (delegateLoadComplete) OnComplete();
}

void TableManager::OnComplete() {
  _bLoadComplete = true;
  // The flag is set and the member emptied before the call, so the callback already sees a
  // completed load and cannot be run twice.
  if (auto del = std::exchange(delegateLoadComplete, nullptr)) del();
}

std::string TableManager::StackTraceText() {
  void* frames[32];
  int n = backtrace(frames, 32);
  char** names = backtrace_symbols(frames, n);
  std::string text;
  // Frame 0 is this function's own, so the text starts at its caller.
  for (int i = 1; i < n && names != nullptr; ++i) {
    text += names[i];
    text += '\n';
  }
  std::free(names);
  return text;
}

const Table_shopRow* TableManager::GetshopRow(int32_t id) const {
  if (shop) {
    auto it = shop->dicshopRow.find(id);
    if (it != shop->dicshopRow.end()) return it->second;
  }
  // Reached for an unknown id as well as for a table that is not loaded; only EMPTY stays silent.
  if (id == EMPTY) return nullptr;
  Debug::LogError("Table_shop is null [ id = " + std::to_string(id) + ", \nStackTraceInfo\n" + StackTraceText());
  return nullptr;
}

const Table_stringtableRow* TableManager::GetstringtableRow(int32_t id) const {
  if (stringtable) {
    auto it = stringtable->dicstringtableRow.find(id);
    if (it != stringtable->dicstringtableRow.end()) return it->second;
  }
  if (id == EMPTY) return nullptr;
  Debug::LogError("Table_stringtable is null [ id = " + std::to_string(id) + ", \nStackTraceInfo\n" +
                  StackTraceText());
  return nullptr;
}

std::vector<const Table_shopRow*> TableManager::GetAllshopRow() const {
  std::vector<const Table_shopRow*> rows;
  if (shop) {
    for (const auto& r : shop->listshopRow) rows.push_back(&r);
  }
  return rows;
}

std::vector<const Table_stringtableRow*> TableManager::GetAllstringtableRow() const {
  std::vector<const Table_stringtableRow*> rows;
  if (stringtable) {
    for (const auto& r : stringtable->liststringtableRow) rows.push_back(&r);
  }
  return rows;
}

}  // namespace Vellmora
