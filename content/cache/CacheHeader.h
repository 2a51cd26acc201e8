#pragma once
#include <cstdint>

namespace Vellmora::content {

// The fixed start of every cache file, stored as it lies in memory: native
// byte order, no padding. A machine of the other byte order reads a wrong
// byteOrder and regenerates. The payload follows; its layout belongs to the
// cache named by `kind`, which changes its kind value when that layout changes.
struct CacheHeader {
  static constexpr char MAGIC[8] = {'F', 'N', 'R', 'K', 'C', 'A', 'C', 'H'};
  static constexpr std::uint32_t VERSION = 1;
  static constexpr std::uint32_t ENDIAN_MARK = 0x01020304;

  char magic[8] = {};
  std::uint32_t version = 0;
  std::uint32_t byteOrder = 0;
  std::uint32_t kind = 0;
  std::uint32_t reserved = 0;
  std::uint64_t key = 0;
  std::uint64_t payloadSize = 0;
  std::uint64_t checksum = 0;  // of the payload (Checksum)
};
static_assert(sizeof(CacheHeader) == 48, "the header is stored as it lies in memory");

}  // namespace Vellmora::content
