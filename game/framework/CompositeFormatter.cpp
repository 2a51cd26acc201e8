/*
 * Expands a format string by scanning it once: literal characters are copied, and each braced item
 * is parsed, turned into text by the kind of its argument, then padded. Every step reports failure
 * upwards, and AppendFormat gives up at the first one. With the text argument "xy", the format
 * "a{0,4}b" gives "a", two spaces, "xy" and "b".
 */
#include "game/framework/CompositeFormatter.h"

#include <cstdlib>
#include <optional>

#include "game/framework/NumberFormatter.h"

namespace Vellmora {

namespace {

struct Item {
  std::size_t index = 0;
  int alignment = 0;
  // A view into the caller's format string, valid only while that string lives.
  std::string_view format;
};

bool ParseNumber(std::string_view text, long& out) {
  // At most 9 characters keeps the value within a 32-bit long, so strtol cannot overflow.
  if (text.empty() || text.size() > 9) return false;
  std::size_t i = (text[0] == '-') ? 1 : 0;
  if (i == text.size()) return false;
  for (std::size_t k = i; k < text.size(); ++k) {
    if (text[k] < '0' || text[k] > '9') return false;
  }
  out = std::strtol(std::string(text).c_str(), nullptr, 10);
  return true;
}

// `body` is what lies between the braces of one item.
std::optional<Item> ParseItem(std::string_view body) {
  Item item;
  std::size_t colon = body.find(':');
  // Without a colon the head is the whole body. For "0,-8:D2" the head is "0,-8" and the format
  // "D2", which leaves index 0 and alignment -8.
  std::string_view head = body.substr(0, colon);
  if (colon != std::string_view::npos) item.format = body.substr(colon + 1);
  std::size_t comma = head.find(',');
  long index = 0;
  if (!ParseNumber(head.substr(0, comma), index) || index < 0) return std::nullopt;
  item.index = static_cast<std::size_t>(index);
  if (comma != std::string_view::npos) {
    long alignment = 0;
    std::string_view a = head.substr(comma + 1);
    while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
    if (!ParseNumber(a, alignment)) return std::nullopt;
    item.alignment = static_cast<int>(alignment);
  }
  return item;
}

void Align(std::string& out, const std::string& text, int alignment) {
  std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
  // Width counts bytes, and longer text is never cut. For "42", alignment 5 puts 3 spaces in front
  // and -5 puts them behind.
  std::size_t pad = text.size() < width ? width - text.size() : 0;
  if (alignment > 0) out.append(pad, ' ');
  out += text;
  if (alignment < 0) out.append(pad, ' ');
}

}  // namespace

bool CompositeFormatter::AppendArg(std::string& out, const FormatArg& arg, std::string_view format) {
  std::optional<std::string> text;
  switch (arg.kind()) {
    case FormatArg::Kind::Integer:
      text = NumberFormatter::FormatInteger(arg.integer(), format);
      break;
    case FormatArg::Kind::Single:
      text = NumberFormatter::FormatSingle(static_cast<float>(arg.real()), format);
      break;
    case FormatArg::Kind::Double:
      text = NumberFormatter::FormatDouble(arg.real(), format);
      break;
    case FormatArg::Kind::Flag:
      text = arg.integer() != 0 ? "True" : "False";
      break;
    case FormatArg::Kind::Text:
      text = arg.text();
      break;
  }
  if (!text) return false;
  out += *text;
  return true;
}

bool CompositeFormatter::AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  // Built apart from out, so that a failure halfway leaves out untouched.
  std::string result;
  result.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        result.push_back('}');
        ++i;
        continue;
      }
      return false;
    }
    if (c != '{') {
      result.push_back(c);
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      result.push_back('{');
      ++i;
      continue;
    }
    // The item ends at the first closing brace, so a format part cannot contain one.
    std::size_t close = format.find('}', i + 1);
    if (close == std::string_view::npos) return false;
    std::optional<Item> item = ParseItem(format.substr(i + 1, close - i - 1));
    if (!item || item->index >= args.size()) return false;
    std::string text;
    if (!AppendArg(text, args[item->index], item->format)) return false;
    Align(result, text, item->alignment);
    // Moves to the closing brace; the loop's own step then passes it.
    i = close;
  }
  out += result;
  return true;
}

}  // namespace Vellmora
