#pragma once
#include <string>
#include <utility>

namespace Vellmora {

// The outcome of reading the balancing data: ok, or a message that names the
// file, the field and the rule it breaks (one line per problem).
struct BalanceLoadResult {
  bool ok = true;
  std::string message;

  static BalanceLoadResult Success() { return {}; }
  static BalanceLoadResult Failure(std::string message_) { return {false, std::move(message_)}; }
};

}  // namespace Vellmora
