/*
 * Turns integers, floats and doubles into text by the rules of .NET's standard and custom numeric
 * formats, with "." and "," as fixed separators. A value first becomes Digits, RoundAt shortens
 * them, and Fixed, Scientific, General or Custom lays them out; Hex alone works on the bits.
 * ParseStandard decides the route: a letter with an optional precision is a standard format,
 * anything else is read as a custom pattern. A standard letter the value's type does not support
 * gives nullopt.
 */
#include "game/framework/NumberFormatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Vellmora {

namespace {

// A decimal number as digits: value = 0.d1d2d3... x 10^scale. No leading or
// trailing zeros are kept; zero has no digits.
struct Digits {
  // 123.45 is "12345" with scale 3, and 0.001 is "1" with scale -2.
  std::string d;
  int scale = 0;
  bool negative = false;
  bool zero() const { return d.empty(); }
};

// .NET prints this many digits at least before it switches a shortest float to
// exponent notation (so 1E+08 stays "100000000").
constexpr int kSinglePrecision = 9;
constexpr int kDoublePrecision = 15;
// Custom patterns see floats rounded to these significant digits first.
constexpr int kSingleCustomDigits = 7;
constexpr int kDoubleCustomDigits = 15;

// Dropping a leading zero moves the point, so the scale falls with it; trailing zeros go without a
// change. "00120" with scale 5 becomes "12" with scale 3, still 120.
void Normalise(Digits& x) {
  std::size_t first = x.d.find_first_not_of('0');
  if (first == std::string::npos) {
    x.d.clear();
    x.scale = 0;
    return;
  }
  x.d.erase(0, first);
  x.scale -= static_cast<int>(first);
  x.d.erase(x.d.find_last_not_of('0') + 1);
}

// Reads "d.ddddde+XX" as written by printf or to_chars.
Digits FromScientific(std::string_view text, bool negative) {
  Digits x;
  x.negative = negative;
  std::size_t e = text.find_first_of("eE");
  std::string_view mantissa = text.substr(0, e);
  for (char c : mantissa) {
    if (c >= '0' && c <= '9') x.d.push_back(c);
  }
  int exponent = e == std::string_view::npos ? 0 : std::atoi(std::string(text.substr(e + 1)).c_str());
  // One digit stands before the point in this notation, while Digits puts the point before the
  // first digit, hence the one more: "1.5e+03" gives "15" with scale 4.
  x.scale = exponent + 1;
  Normalise(x);
  return x;
}

Digits FromInteger(std::int64_t value) {
  Digits x;
  x.negative = value < 0;
  // Adding one before negating keeps the smallest 64-bit value in range, as its plain negation
  // would overflow.
  std::uint64_t magnitude = x.negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
  x.d = std::to_string(magnitude);
  x.scale = static_cast<int>(x.d.size());
  Normalise(x);
  return x;
}

// Every digit of the binary value (printf prints doubles exactly).
Digits FromExact(double value) {
  char buf[256];
  std::snprintf(buf, sizeof(buf), "%.180e", std::fabs(value));
  return FromScientific(buf, std::signbit(value));
}

template <typename F>
Digits FromShortest(F value) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof(buf), std::fabs(value), std::chars_format::scientific);
  return FromScientific(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)), std::signbit(value));
}

// Keeps the first `pos` digits, rounding half away from zero on the next one.
void RoundAt(Digits& x, int pos) {
  // The first digit lies more than one place beyond the last kept one, so the value rounds to
  // zero. At exactly 0 it can still round up: 0.006 to two decimals gives 0.01.
  if (pos < 0) {
    x.d.clear();
    x.scale = 0;
    return;
  }
  if (static_cast<std::size_t>(pos) >= x.d.size()) return;
  bool up = x.d[static_cast<std::size_t>(pos)] >= '5';
  x.d.resize(static_cast<std::size_t>(pos));
  if (up) {
    // Nines that carry become zeros, which Digits does not keep, so they are cut: "1296" at 3
    // becomes "13". If all are nines, a single 1 remains one place higher, as when 9.996 becomes
    // 10.
    int i = pos - 1;
    while (i >= 0 && x.d[static_cast<std::size_t>(i)] == '9') --i;
    if (i < 0) {
      x.d = "1";
      x.scale += 1;
    } else {
      x.d[static_cast<std::size_t>(i)] += 1;
      x.d.resize(static_cast<std::size_t>(i) + 1);
    }
  }
  Normalise(x);
}

// Empty for values below one, so that each caller decides whether a "0" is shown. Missing places
// are filled up: "12" with scale 5 gives "12000".
std::string IntegerPart(const Digits& x) {
  if (x.scale <= 0) return "";
  std::string out = x.d.substr(0, std::min<std::size_t>(x.d.size(), static_cast<std::size_t>(x.scale)));
  out.append(static_cast<std::size_t>(x.scale) - out.size(), '0');
  return out;
}

// k counts decimals from 0. For 0.05, "5" with scale -1, k = 0 falls before the digits and gives
// '0', and k = 1 gives '5'.
char DecimalDigit(const Digits& x, int k) {
  int idx = x.scale + k;
  return (idx >= 0 && static_cast<std::size_t>(idx) < x.d.size()) ? x.d[static_cast<std::size_t>(idx)] : '0';
}

// A comma goes wherever the number of digits left is a multiple of three: 1234567 gets them before
// the 2 and the 5.
std::string Group(const std::string& integer) {
  std::string out;
  int n = static_cast<int>(integer.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(integer[static_cast<std::size_t>(i)]);
  }
  return out;
}

// We never print "-0": a value that rounds to zero loses its sign.
std::string Signed(const Digits& x, std::string body) { return (x.negative && !x.zero()) ? "-" + body : body; }

std::string Fixed(Digits x, int decimals, bool grouping) {
  // Positions count from the first digit: 1234.567 with two decimals is cut at 4 + 2 = 6 and gives
  // 1234.57.
  RoundAt(x, x.scale + decimals);
  std::string integer = IntegerPart(x);
  if (integer.empty()) integer = "0";
  if (grouping) integer = Group(integer);
  std::string out = integer;
  if (decimals > 0) {
    out.push_back('.');
    for (int k = 0; k < decimals; ++k) out.push_back(DecimalDigit(x, k));
  }
  return Signed(x, out);
}

std::string Exponent(int value, int minDigits) {
  std::string digits = std::to_string(std::abs(value));
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
  return std::string(value < 0 ? "-" : "+") + digits;
}

// Keeps one digit before the point and precision after it. The exponent is read after rounding,
// which may raise it: 9.99 with precision 1 gives "1.0E+001".
std::string Scientific(Digits x, int precision, char e) {
  RoundAt(x, precision + 1);
  std::string out(1, x.zero() ? '0' : x.d[0]);
  if (precision > 0) {
    out.push_back('.');
    for (int k = 1; k <= precision; ++k) out.push_back(static_cast<std::size_t>(k) < x.d.size() ? x.d[static_cast<std::size_t>(k)] : '0');
  }
  out.push_back(e);
  out += Exponent(x.zero() ? 0 : x.scale - 1, 3);
  return Signed(x, out);
}

// .NET's "G": plain digits unless the point lies beyond maxDigits or more than
// three places left of the first digit.
std::string General(const Digits& x, int maxDigits, char e) {
  if (x.zero()) return "0";
  std::string out;
  // 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4 and becomes "1E-05".
  if (x.scale > maxDigits || x.scale < -3) {
    out.push_back(x.d[0]);
    if (x.d.size() > 1) out += "." + x.d.substr(1);
    out.push_back(e);
    out += Exponent(x.scale - 1, 2);
  } else if (x.scale > 0) {
    out = IntegerPart(x);
    if (x.d.size() > static_cast<std::size_t>(x.scale)) out += "." + x.d.substr(static_cast<std::size_t>(x.scale));
  } else {
    out = "0." + std::string(static_cast<std::size_t>(-x.scale), '0') + x.d;
  }
  return Signed(x, out);
}

struct Standard {
  char letter = 0;
  int precision = -1;
};

// Null means a custom pattern. "F2" gives 'F' and 2, while "F" gives -1, which leaves the default
// to the caller. The length limit leaves at most nine precision digits, so the sum below cannot
// overflow an int.
std::optional<Standard> ParseStandard(std::string_view format) {
  if (format.empty()) return Standard{'G', -1};
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
  if (format.size() > 10) return std::nullopt;
  int precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (char d : format.substr(1)) {
      if (d < '0' || d > '9') return std::nullopt;
      precision = precision * 10 + (d - '0');
    }
  }
  return Standard{c, precision};
}

// The positions of the outermost zeros fix the digits that must appear: "0.0#" has lastZero 0, so
// one decimal is always shown and the second only if it is not zero.
struct Pattern {
  std::string prefix, suffix;
  int intPlaceholders = 0;
  int firstZero = -1;  // among the integer placeholders
  int decPlaceholders = 0;
  int lastZero = -1;   // among the decimal placeholders
  bool grouping = false;
  bool percent = false;
  bool placeholders = false;
  bool inDecimals = false;
};

// Once a placeholder or the point has been seen, literals go to the suffix, wherever they stand in
// the pattern.
void AddLiteral(Pattern& p, char c) { (p.placeholders ? p.suffix : p.prefix).push_back(c); }

void AddPlaceholder(Pattern& p, char c) {
  p.placeholders = true;
  if (p.inDecimals) {
    if (c == '0') p.lastZero = p.decPlaceholders;
    ++p.decPlaceholders;
  } else {
    if (c == '0' && p.firstZero < 0) p.firstZero = p.intPlaceholders;
    ++p.intPlaceholders;
  }
}

Pattern ParsePattern(std::string_view f) {
  Pattern p;
  for (std::size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    if (c == '0' || c == '#') {
      AddPlaceholder(p, c);
    } else if (c == '.' && !p.inDecimals) {
      p.inDecimals = true;
      p.placeholders = true;
    } else if (c == ',') {
      // A comma groups only with an integer placeholder somewhere before it and one right after
      // it, as in "#,##0"; other commas print nothing.
      bool between = !p.inDecimals && i + 1 < f.size() && (f[i + 1] == '0' || f[i + 1] == '#');
      if (between && p.intPlaceholders > 0) p.grouping = true;
    } else if (c == '\\' && i + 1 < f.size()) {
      AddLiteral(p, f[++i]);
    } else if (c == '\'' || c == '"') {
      // Quoted text is literal, so '0' or '%' inside it has no effect; an unclosed quote runs to
      // the end.
      for (++i; i < f.size() && f[i] != c; ++i) AddLiteral(p, f[i]);
    } else {
      if (c == '%') p.percent = true;
      AddLiteral(p, c);
    }
  }
  return p;
}

std::string Custom(Digits x, std::string_view format) {
  Pattern p = ParsePattern(format);
  if (!p.placeholders) return Signed(x, p.prefix);
  // Percent multiplies by 100 by moving the point, and must do so before the rounding: 0.256 with
  // "0%" gives "26%".
  if (p.percent && !x.zero()) x.scale += 2;
  RoundAt(x, x.scale + p.decPlaceholders);
  std::string integer = IntegerPart(x);
  // Counts the places from the first '0' to the point: "#,#00" gives 4 - 2 = 2, so 7 prints as
  // "07". Without a '0' nothing is forced, and 0.5 with "#.##" prints ".5".
  int minInt = p.firstZero >= 0 ? p.intPlaceholders - p.firstZero : 0;
  if (static_cast<int>(integer.size()) < minInt) integer.insert(0, static_cast<std::size_t>(minInt) - integer.size(), '0');
  if (p.grouping) integer = Group(integer);
  std::string decimals;
  for (int k = 0; k < p.decPlaceholders; ++k) decimals.push_back(DecimalDigit(x, k));
  while (static_cast<int>(decimals.size()) > p.lastZero + 1 && !decimals.empty() && decimals.back() == '0') decimals.pop_back();
  std::string body = p.prefix + integer + (decimals.empty() ? "" : "." + decimals) + p.suffix;
  return Signed(x, body);
}

std::optional<std::string> NonFinite(double value) {
  if (std::isnan(value)) return std::string("NaN");
  if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
  return std::nullopt;
}

template <typename F>
std::optional<std::string> FormatReal(F value, std::string_view format, int shortestDigits, int customDigits) {
  // NaN and the infinities have no digits to lay out, so they are answered first, whatever the
  // format.
  if (auto special = NonFinite(static_cast<double>(value))) return special;
  std::optional<Standard> s = ParseStandard(format);
  if (!s) {
    Digits x = FromExact(static_cast<double>(value));
    RoundAt(x, customDigits);
    return Custom(x, format);
  }
  char letter = s->letter;
  if (letter == 'R' || letter == 'r' || ((letter == 'G' || letter == 'g') && s->precision <= 0)) {
    Digits x = FromShortest(value);
    // The larger limit keeps a long shortest form out of exponent notation: the double
    // 1234567890123456 has 16 digits, over the 15 given, and still prints plainly.
    return General(x, std::max(static_cast<int>(x.d.size()), shortestDigits), (letter == 'g' || letter == 'r') ? 'e' : 'E');
  }
  // Rounding looks at the stored binary value, not its short form: the double 2.675 lies slightly
  // below that, so "F2" gives "2.67".
  Digits exact = FromExact(static_cast<double>(value));
  switch (letter) {
    case 'G':
    case 'g':
      RoundAt(exact, s->precision);
      return General(exact, s->precision, letter == 'g' ? 'e' : 'E');
    case 'F':
    case 'f':
      return Fixed(exact, s->precision < 0 ? 2 : s->precision, false);
    case 'N':
    case 'n':
      return Fixed(exact, s->precision < 0 ? 2 : s->precision, true);
    case 'E':
    case 'e':
      return Scientific(exact, s->precision < 0 ? 6 : s->precision, letter);
    default:
      return std::nullopt;
  }
}

std::string Hex(std::int64_t value, int precision, bool upper) {
  // The integer's original width is not known here, so negatives that fit 32 bits print as 32-bit
  // two's complement, -1 as "FFFFFFFF"; lower ones use all 64 bits.
  std::uint64_t bits = (value < 0 && value >= INT32_MIN) ? static_cast<std::uint32_t>(value) : static_cast<std::uint64_t>(value);
  char buf[32];
  std::snprintf(buf, sizeof(buf), upper ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
  std::string out = buf;
  if (static_cast<int>(out.size()) < precision) out.insert(0, static_cast<std::size_t>(precision) - out.size(), '0');
  return out;
}

}  // namespace

std::optional<std::string> NumberFormatter::FormatInteger(std::int64_t value, std::string_view format) {
  std::optional<Standard> s = ParseStandard(format);
  Digits x = FromInteger(value);
  if (!s) return Custom(x, format);
  switch (s->letter) {
    case 'D':
    case 'd': {
      std::string digits = IntegerPart(x);
      if (digits.empty()) digits = "0";
      // The precision counts digits without the sign, which is added afterwards: -42 with "D5"
      // gives "-00042".
      if (static_cast<int>(digits.size()) < s->precision) digits.insert(0, static_cast<std::size_t>(s->precision) - digits.size(), '0');
      return Signed(x, digits);
    }
    case 'G':
    case 'g':
    case 'R':
    case 'r':
      if (s->precision <= 0) return Signed(x, x.zero() ? "0" : IntegerPart(x));
      // With a precision an integer can end in exponent notation: 12345 with "G2" gives "1.2E+04".
      RoundAt(x, s->precision);
      return General(x, s->precision, s->letter == 'g' ? 'e' : 'E');
    case 'F':
    case 'f':
      return Fixed(x, s->precision < 0 ? 2 : s->precision, false);
    case 'N':
    case 'n':
      return Fixed(x, s->precision < 0 ? 2 : s->precision, true);
    case 'E':
    case 'e':
      return Scientific(x, s->precision < 0 ? 6 : s->precision, s->letter);
    case 'X':
    case 'x':
      return Hex(value, s->precision, s->letter == 'X');
    default:
      return std::nullopt;
  }
}

std::optional<std::string> NumberFormatter::FormatSingle(float value, std::string_view format) {
  return FormatReal(value, format, kSinglePrecision, kSingleCustomDigits);
}

std::optional<std::string> NumberFormatter::FormatDouble(double value, std::string_view format) {
  return FormatReal(value, format, kDoublePrecision, kDoubleCustomDigits);
}

// An empty format is read as 'G', which gives a text for any float, so the optional is never empty
// here.
std::string NumberFormatter::ToShortestString(float value) { return *FormatSingle(value, ""); }

std::string NumberFormatter::ToHundredthsString(float value) {
  if (!std::isfinite(value)) return ToShortestString(value);
  // Rounds halves away from zero in double, then prints the shortest form, so no zeros are added:
  // 3.14159 gives "3.14" and 2.5 stays "2.5".
  return ToShortestString(static_cast<float>(std::round(static_cast<double>(value) * 100.0) / 100.0));
}

}  // namespace Vellmora
