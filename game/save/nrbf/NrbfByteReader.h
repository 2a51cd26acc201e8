#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Vellmora {

// Little-endian cursor over a byte span. Every read checks the bytes left; the
// first failure is kept as a message with its offset, and all later reads fail.
class NrbfByteReader {
 public:
  explicit NrbfByteReader(std::span<const std::uint8_t> bytes);

  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return bytes_.size() - offset_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  bool ReadU8(std::uint8_t& out);
  bool ReadI32(std::int32_t& out);
  bool ReadI64(std::int64_t& out);
  bool ReadU64(std::uint64_t& out);
  // Raw IEEE 754 bits of a Single, so that any pattern survives unchanged.
  bool ReadF32Bits(std::uint32_t& out);
  // LengthPrefixedString: 7-bit length (at most five bytes, below 2^31), then bytes.
  bool ReadString(std::string& out);

  // Records the first failure at the current offset; always returns false.
  bool Fail(std::string_view message);

 private:
  bool Need(std::size_t count);
  std::uint64_t TakeLittleEndian(std::size_t count);
  bool ReadLength(std::uint32_t& out);

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  std::string error_;
};

}  // namespace Vellmora
