/*
 * Converts between UTF-8 bytes and code points in both directions. Next reads one code point and
 * moves the caller's index, Decode repeats it until the text ends, and Append writes the bytes for
 * one code point. Each failure path in Next advances by exactly one byte, so Decode always reaches
 * the end.
 */
#include "engine/render/Utf8.h"

namespace engine {

namespace {
bool Continuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }
}  // namespace

// Needs i < text.size(), since the lead byte is read without a check.
char32_t Utf8::Next(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80u) {
    ++i;
    return lead;
  }
  int extra = 0;
  char32_t cp = 0;
  char32_t min = 0;
  // cp takes the lead byte's payload bits; min is the smallest value that needs this length.
  if ((lead & 0xE0u) == 0xC0u) {
    extra = 1, cp = lead & 0x1Fu, min = 0x80;
  } else if ((lead & 0xF0u) == 0xE0u) {
    extra = 2, cp = lead & 0x0Fu, min = 0x800;
  } else if ((lead & 0xF8u) == 0xF0u) {
    extra = 3, cp = lead & 0x07u, min = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + static_cast<std::size_t>(extra) >= text.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if (!Continuation(c)) {
      ++i;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (c & 0x3Fu);
  }
  // Refuses overlong forms (C0 80 gives 0, below its min of 0x80), surrogates and values past the
  // Unicode range.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

void Utf8::Decode(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  std::size_t i = 0;
  while (i < text.size()) out.push_back(Next(text, i));
}

void Utf8::Append(std::string& out, char32_t cp) {
  // Replaced before the length is chosen, so a bad value is written as the three bytes EF BF BD.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace engine
