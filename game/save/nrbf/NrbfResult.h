#pragma once
#include <optional>
#include <string>
#include <utility>

namespace Vellmora {

// Outcome of an encode or decode: a value, or a message saying why there is none.
// The codec reports every problem through this type and never throws.
template <class T>
class NrbfResult {
 public:
  static NrbfResult Success(T value) {
    NrbfResult result;
    result.value_ = std::move(value);
    return result;
  }
  static NrbfResult Failure(std::string message) {
    NrbfResult result;
    result.error_ = std::move(message);
    return result;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  // Only valid when ok().
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }

  // Empty when ok().
  const std::string& error() const { return error_; }

 private:
  NrbfResult() = default;

  std::optional<T> value_;
  std::string error_;
};

}  // namespace Vellmora
