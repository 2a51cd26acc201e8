#pragma once
#include <cstdint>
#include <string_view>

namespace Vellmora::content {

// The key a cached art or sound set is filed under: a 64-bit FNV-1a hash of
// everything its contents are made from. A cache file whose key differs is
// stale and gets regenerated.
//
// "Made from" is the generator code and its parameters:
//   - The code, hashed by the build: cmake/GeneratorHash.cmake hashes every
//     file of content/art/ with engine/art/ (the painter, images, the atlas
//     packer) and the colour and vector headers, and separately every file of
//     content/sound/, into a generated header. Ninja remakes it whenever one
//     of those files changes, so any edit to a generator gives a new key even
//     when the edit changes no pixel (a needless rebuild is cheap; a missed
//     change is not). The compiler, build type and flags are hashed in too,
//     since optimisation could in principle move floating-point results.
//   - The parameters, added at run time by each cache: the art set's page
//     size and the catalogue's names, sizes, pivots and borders; the sound
//     set's sample rate, sample format and clip names.
// What cannot be hashed at run time (a drawing function) must be covered by
// the code hash: only catalogues made by the game's own code may be cached.
class CacheKey {
 public:
  // Each value is framed (tagged and length-prefixed), so "ab", "c" and "a", "bc" differ.
  CacheKey& Text(std::string_view text);
  CacheKey& Int(std::int64_t value);
  CacheKey& Float(double value);
  std::uint64_t value() const { return hash_; }

  // Hashes of the generators' sources, made by the build.
  static std::string_view ArtGenerators();
  static std::string_view SoundGenerators();
  // Short tag of the compiler, build type and flags, part of the cache file names,
  // so that two builds of the same sources keep their caches side by side.
  static std::string_view BuildFlavour();

 private:
  void Bytes(const void* data, std::size_t size);

  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace Vellmora::content
