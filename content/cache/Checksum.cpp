/*
 * Cuts the stream into 32-byte blocks for the lanes and holds the rest in tail_, so the result
 * depends on the bytes and not on how they were split into calls. Between calls tailSize_ stays
 * below 32. Final folds the lanes, the total length and the tail together.
 */
#include "content/cache/Checksum.h"

#include <algorithm>
#include <cstring>

namespace Vellmora::content {

namespace {

constexpr std::uint64_t P1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t P2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t P3 = 0x165667B19E3779F9ull;

// r must lie in 1 to 63, since a shift by 64 is undefined.
constexpr std::uint64_t Rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

constexpr std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
  return Rotl(lane + word * P2, 31) * P1;
}

}  // namespace

void Checksum::Block(const std::uint8_t* block) {
  std::uint64_t w[4];
  std::memcpy(w, block, sizeof(w));
  for (int i = 0; i < 4; ++i) lanes_[i] = Round(lanes_[i], w[i]);
}

void Checksum::Update(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  total_ += size;
  // With 20 bytes held, a piece of 5 only brings the tail to 25; a piece of 50 gives 12 to
  // complete the block, 32 go straight from the input and 6 are kept.
  if (tailSize_ > 0) {
    const std::size_t take = std::min(BLOCK - tailSize_, size);
    std::memcpy(tail_ + tailSize_, p, take);
    tailSize_ += take;
    p += take;
    size -= take;
    if (tailSize_ < BLOCK) return;
    Block(tail_);
    tailSize_ = 0;
  }
  for (; size >= BLOCK; p += BLOCK, size -= BLOCK) Block(p);
  std::memcpy(tail_, p, size);
  tailSize_ = size;
}

std::uint64_t Checksum::Final() const {
  std::uint64_t h = Rotl(lanes_[0], 1) + Rotl(lanes_[1], 7) + Rotl(lanes_[2], 12) + Rotl(lanes_[3], 18);
  h ^= total_ * P3;
  for (std::size_t i = 0; i < tailSize_; ++i) h = Rotl(h ^ (tail_[i] * P3), 11) * P1;
  // Final avalanche, so that one flipped bit changes about half of the result.
  h ^= h >> 33;
  h *= P2;
  h ^= h >> 29;
  h *= P3;
  h ^= h >> 32;
  return h;
}

std::uint64_t Checksum::Of(const void* data, std::size_t size) {
  Checksum sum;
  sum.Update(data, size);
  return sum.Final();
}

}  // namespace Vellmora::content
