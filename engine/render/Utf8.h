#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 decoding for text layout. Malformed bytes decode as U+FFFD one byte at a
// time, so broken text from outside still shows (as replacement marks) instead of
// being cut short.
class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  // The code point starting at text[i]; advances i past it.
  static char32_t Next(std::string_view text, std::size_t& i);
  // Replaces out's contents (keeping its capacity).
  static void Decode(std::string_view text, std::vector<char32_t>& out);
  static void Append(std::string& out, char32_t codePoint);
};

}  // namespace engine
