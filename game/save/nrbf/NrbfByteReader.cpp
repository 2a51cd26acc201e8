/*
 * Reads little-endian numbers and length-prefixed strings from a block of bytes, moving one offset
 * forward as it goes. The public reads check the space left before they touch the data, and report
 * failure by returning false. The first failure is kept as text and stops later reads, so a caller
 * may run several and look at the result at the end.
 */
#include "game/save/nrbf/NrbfByteReader.h"

namespace Vellmora {

NrbfByteReader::NrbfByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

bool NrbfByteReader::Fail(std::string_view message) {
  // Later messages are dropped, so the text names the place where reading first went wrong.
  if (error_.empty()) {
    error_ = "offset " + std::to_string(offset_) + ": ";
    error_.append(message);
  }
  return false;
}

bool NrbfByteReader::Need(std::size_t count) {
  if (failed()) {
    return false;
  }
  if (count > remaining()) {
    return Fail("unexpected end of data (need " + std::to_string(count) + " bytes, " +
                std::to_string(remaining()) + " left)");
  }
  return true;
}

// Checks no bounds itself: callers must have passed Need(count), and count may be at most 8 to fit
// the result. The bytes 34 12 (hex) give 0x1234.
std::uint64_t NrbfByteReader::TakeLittleEndian(std::size_t count) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    value |= static_cast<std::uint64_t>(bytes_[offset_ + i]) << (8 * i);
  }
  offset_ += count;
  return value;
}

bool NrbfByteReader::ReadU8(std::uint8_t& out) {
  if (!Need(1)) {
    return false;
  }
  out = static_cast<std::uint8_t>(TakeLittleEndian(1));
  return true;
}

bool NrbfByteReader::ReadI32(std::int32_t& out) {
  if (!Need(4)) {
    return false;
  }
  out = static_cast<std::int32_t>(static_cast<std::uint32_t>(TakeLittleEndian(4)));
  return true;
}

bool NrbfByteReader::ReadI64(std::int64_t& out) {
  if (!Need(8)) {
    return false;
  }
  out = static_cast<std::int64_t>(TakeLittleEndian(8));
  return true;
}

bool NrbfByteReader::ReadU64(std::uint64_t& out) {
  if (!Need(8)) {
    return false;
  }
  out = TakeLittleEndian(8);
  return true;
}

bool NrbfByteReader::ReadF32Bits(std::uint32_t& out) {
  if (!Need(4)) {
    return false;
  }
  // Hands out the raw bit pattern, with no conversion to float.
  out = static_cast<std::uint32_t>(TakeLittleEndian(4));
  return true;
}

bool NrbfByteReader::ReadLength(std::uint32_t& out) {
  out = 0;
  // Each byte carries 7 bits, lowest group first, and its high bit says that another follows: AC
  // 02 (hex) gives 44 + (2 << 7) = 300.
  for (int shift = 0; shift < 35; shift += 7) {
    std::uint8_t byte = 0;
    if (!ReadU8(byte)) {
      return false;
    }
    // The fifth byte may only carry the top bits of a 31-bit length.
    if (shift == 28 && byte > 0x07) {
      return Fail("string length prefix out of range");
    }
    out |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) {
      return true;
    }
  }
  return Fail("string length prefix out of range");
}

bool NrbfByteReader::ReadString(std::string& out) {
  std::uint32_t length = 0;
  if (!ReadLength(length)) {
    return false;
  }
  // Tested before the copy, so a damaged prefix can neither read past the end nor ask for a huge
  // string.
  if (length > remaining()) {
    return Fail("string length " + std::to_string(length) + " exceeds the " + std::to_string(remaining()) +
                " bytes left");
  }
  const auto* first = reinterpret_cast<const char*>(bytes_.data() + offset_);
  out.assign(first, length);
  offset_ += length;
  return true;
}

}  // namespace Vellmora
