/*
 * Encodes numbers and strings as bytes at the end of one growing buffer; the multi-byte numbers go
 * through a shared little-endian helper.
 */
#include "game/save/nrbf/NrbfByteWriter.h"

#include <array>
#include <bit>
#include <cstddef>

namespace Vellmora {

// Emits the low `count` bytes, lowest first. `count` must not exceed 8, the size of the local
// buffer.
void NrbfByteWriter::WriteLittleEndian(std::uint64_t value, std::size_t count) {
  std::array<std::uint8_t, 8> buffer{};
  for (std::size_t i = 0; i < count; ++i) {
    buffer[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  bytes_.insert(bytes_.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
}

void NrbfByteWriter::WriteU8(std::uint8_t value) { bytes_.push_back(value); }

void NrbfByteWriter::WriteI32(std::int32_t value) {
  WriteLittleEndian(static_cast<std::uint32_t>(value), 4);
}

void NrbfByteWriter::WriteI64(std::int64_t value) {
  WriteLittleEndian(static_cast<std::uint64_t>(value), 8);
}

void NrbfByteWriter::WriteU64(std::uint64_t value) { WriteLittleEndian(value, 8); }

void NrbfByteWriter::WriteF32(float value) { WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4); }

void NrbfByteWriter::WriteString(std::string_view text) {
  std::size_t length = text.size();
  // The body runs before the test, so an empty string still gets its length byte, 0. A length of
  // 300 becomes 0xAC 0x02.
  do {
    std::uint8_t byte = length & 0x7f;
    length >>= 7;
    if (length != 0) {
      byte |= 0x80;
    }
    bytes_.push_back(byte);
  } while (length != 0);
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace Vellmora
