#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Vellmora {

// One text in both languages.
class Table_stringtableRow {
 public:
  static constexpr int32_t OK = 1;
  static constexpr int32_t CANCEL = 2;
  static constexpr int32_t RETRY = 3;
  static constexpr int32_t PURCHASE_NOT_AVAILABLE = 120000;
  static constexpr int32_t PURCHASE_NOT_INITIALIZE = 120001;
  static constexpr int32_t PURCHASE_EXCEPTION = 120002;
  static constexpr int32_t PURCHASE_UPLOADED_INCORRECT = 120003;
  static constexpr int32_t PURCHASE_BILLING_DISABLED = 120004;
  static constexpr int32_t PURCHASE_NO_PRODUCT = 120005;
  static constexpr int32_t PURCHASE_RETRY_AGAIN = 120006;
  static constexpr int32_t PURCHASE_RETRY_COMPLETE = 120007;
  static constexpr int32_t PURCHASE_DUPLICATION_TRANSACTION = 120008;
  static constexpr int32_t PURCHASE_LOGIN_AT_DEVICE = 120009;
  static constexpr int32_t PURCHASE_CANCEL = 120010;
  static constexpr int32_t NETWORK_ERROR = 130000;

  int32_t id = 0;
  std::string Korean;
  std::string English;

  // Korean when the current language is Korean, English for every other language.
  std::string GetLocalString() const;
};

void from_json(const nlohmann::json& j, Table_stringtableRow& row);

}  // namespace Vellmora
