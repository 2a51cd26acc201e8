/*
 * Turns a name into a seed and a seed into a repeatable stream of numbers; each draw advances
 * state_, so results depend on the order of calls.
 */
#include "content/art/ArtRandom.h"

namespace Vellmora::content {

std::uint64_t ArtRandom::Hash(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::uint64_t ArtRandom::Next() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the result never rounds up to 1.
float ArtRandom::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

int ArtRandom::Below(int count) {
  if (count <= 1) return 0;
  return static_cast<int>(Next() % static_cast<std::uint64_t>(count));
}

}  // namespace Vellmora::content
