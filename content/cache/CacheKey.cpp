/*
 * Feeds tagged values byte by byte into one running hash, so the same values added in another
 * order give another key.
 */
#include "content/cache/CacheKey.h"

#include <bit>

#include "content/cache/GeneratorHash.h"

namespace Vellmora::content {

void CacheKey::Bytes(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash_ ^= p[i];
    hash_ *= 0x100000001b3ull;
  }
}

CacheKey& CacheKey::Text(std::string_view text) {
  const char tag = 's';
  // Widened to 64 bits, so the prefix has the same length on every platform: "ab" feeds 11 bytes,
  // one tag, eight of size and two of text.
  const std::uint64_t size = text.size();
  Bytes(&tag, 1);
  Bytes(&size, sizeof(size));
  Bytes(text.data(), text.size());
  return *this;
}

CacheKey& CacheKey::Int(std::int64_t value) {
  const char tag = 'i';
  Bytes(&tag, 1);
  Bytes(&value, sizeof(value));
  return *this;
}

CacheKey& CacheKey::Float(double value) {
  const char tag = 'f';
  // Hashes the exact bits, so 0.0 and -0.0 give different keys.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  Bytes(&tag, 1);
  Bytes(&bits, sizeof(bits));
  return *this;
}

std::string_view CacheKey::ArtGenerators() { return ART_GENERATOR_HASH; }
std::string_view CacheKey::SoundGenerators() { return SOUND_GENERATOR_HASH; }
std::string_view CacheKey::BuildFlavour() { return BUILD_FLAVOUR_TAG; }

}  // namespace Vellmora::content
