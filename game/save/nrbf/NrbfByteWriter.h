#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Vellmora {

// Appends little-endian values and length-prefixed strings to a growing buffer.
class NrbfByteWriter {
 public:
  void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }

  void WriteU8(std::uint8_t value);
  void WriteI32(std::int32_t value);
  void WriteI64(std::int64_t value);
  void WriteU64(std::uint64_t value);
  void WriteF32(float value);
  // 7-bit length prefix, then the bytes as given (names here are ASCII).
  void WriteString(std::string_view text);

  std::size_t size() const { return bytes_.size(); }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  void WriteLittleEndian(std::uint64_t value, std::size_t count);

  std::vector<std::uint8_t> bytes_;
};

}  // namespace Vellmora
