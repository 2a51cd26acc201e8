#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vellmora {

// Numbers to text the way the game's .NET-style format strings expect, in the
// invariant culture ("," groups thousands, "." is the decimal point).
// Standard formats: D, N, F, G, R, E, X (with optional precision); anything else
// is a custom pattern of 0 # . , % and literal text (one section).
// Floats print as their shortest round-trip text by default.
// A format that does not apply (D on a float, a bad letter) yields nullopt.
class NumberFormatter {
 public:
  static std::optional<std::string> FormatInteger(std::int64_t value, std::string_view format);
  static std::optional<std::string> FormatSingle(float value, std::string_view format);
  static std::optional<std::string> FormatDouble(double value, std::string_view format);
  // Shortest decimal text that reads back as the same float ("3", "2.5", "1E+10").
  static std::string ToShortestString(float value);
  // The same after rounding to hundredths: for values that step by balancing
  // amounts such as 0.45, whose float sums carry noise ("3.8500001").
  static std::string ToHundredthsString(float value);
};

}  // namespace Vellmora
