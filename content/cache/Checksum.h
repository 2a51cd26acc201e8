#pragma once
#include <cstddef>
#include <cstdint>

namespace Vellmora::content {

// A fast 64-bit checksum of a byte stream, fed in pieces of any size: four
// multiply-rotate lanes over 32-byte blocks, in the manner of xxHash. It
// catches damage to a cache file, not tampering. Fast enough even unoptimised
// (a few milliseconds for the art set's pages) that every load checks it.
class Checksum {
 public:
  void Update(const void* data, std::size_t size);
  // The checksum of everything fed so far; feeding may go on afterwards.
  std::uint64_t Final() const;

  static std::uint64_t Of(const void* data, std::size_t size);

 private:
  static constexpr std::size_t BLOCK = 32;
  void Block(const std::uint8_t* block);

  std::uint64_t lanes_[4] = {0x9E3779B185EBCA87ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                             0x85EBCA77C2B2AE63ull};
  std::uint8_t tail_[BLOCK] = {};
  std::size_t tailSize_ = 0;
  std::uint64_t total_ = 0;
};

}  // namespace Vellmora::content
