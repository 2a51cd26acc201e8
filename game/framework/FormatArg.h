#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vellmora {

// One argument of a composite format: an integer, a float, a double, a
// string or a flag, kept by value so a format call owns what it prints.
class FormatArg {
 public:
  enum class Kind { Integer, Single, Double, Text, Flag };

  template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
  FormatArg(T value) : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}  // NOLINT
  template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
  FormatArg(E value) : FormatArg(static_cast<std::underlying_type_t<E>>(value)) {}  // NOLINT
  FormatArg(bool value) : kind_(Kind::Flag), integer_(value ? 1 : 0) {}           // NOLINT
  FormatArg(float value) : kind_(Kind::Single), real_(value) {}                    // NOLINT
  FormatArg(double value) : kind_(Kind::Double), real_(value) {}                   // NOLINT
  FormatArg(const char* value) : kind_(Kind::Text), text_(value != nullptr ? value : "") {}  // NOLINT
  FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}           // NOLINT
  FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}         // NOLINT

  Kind kind() const { return kind_; }
  std::int64_t integer() const { return integer_; }
  double real() const { return real_; }
  const std::string& text() const { return text_; }

 private:
  Kind kind_;
  std::int64_t integer_ = 0;
  double real_ = 0.0;
  std::string text_;
};

}  // namespace Vellmora
