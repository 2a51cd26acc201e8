/*
 * Checks that a checksum depends on the bytes and their number but not on how they were fed in.
 * Both tests take a repeatable byte pattern and use the one-call Checksum::Of as the reference
 * value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "content/cache/Checksum.h"

namespace {

using Vellmora::content::Checksum;

std::vector<std::uint8_t> Bytes(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  // The values wrap at 256: the first three are 7, 138 and 13 (269 - 256). As 131 is odd, a value
  // comes back only after 256 bytes.
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131u + 7u);
  return bytes;
}

// Writers and readers feed the same stream in different pieces.
TEST(CacheChecksum, DoesNotDependOnHowTheStreamIsCut) {
  const std::vector<std::uint8_t> data = Bytes(1000);
  const std::uint64_t whole = Checksum::Of(data.data(), data.size());
  // The lengths sit just below, at and above 32 and 64, or leave a short last piece: 33 gives 30
  // full pieces and then 10 bytes.
  for (std::size_t piece : {1u, 3u, 31u, 32u, 33u, 64u, 999u}) {
    Checksum sum;
    for (std::size_t at = 0; at < data.size(); at += piece)
      sum.Update(data.data() + at, std::min(piece, data.size() - at));
    EXPECT_EQ(sum.Final(), whole) << "pieces of " << piece;
  }
}

TEST(CacheChecksum, EveryFlippedBitAndEveryLengthChangesIt) {
  std::vector<std::uint8_t> data = Bytes(100);
  const std::uint64_t good = Checksum::Of(data.data(), data.size());
  for (std::size_t i = 0; i < data.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      data[i] ^= static_cast<std::uint8_t>(1u << bit);
      EXPECT_NE(Checksum::Of(data.data(), data.size()), good) << "byte " << i << " bit " << bit;
      // The same XOR again restores the byte, so each round differs from the good data by one bit.
      data[i] ^= static_cast<std::uint8_t>(1u << bit);
    }
  }
  std::vector<std::uint8_t> zeros(64, 0);
  EXPECT_NE(Checksum::Of(zeros.data(), 63), Checksum::Of(zeros.data(), 64));
  EXPECT_NE(Checksum::Of(zeros.data(), 0), Checksum::Of(zeros.data(), 32));
}

}  // namespace
