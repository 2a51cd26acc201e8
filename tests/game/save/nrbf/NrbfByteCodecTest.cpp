// The byte-level helpers: little-endian values and 7-bit length prefixes.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "game/save/nrbf/NrbfByteReader.h"
#include "game/save/nrbf/NrbfByteWriter.h"

namespace nrbf_test {
namespace {

using Vellmora::NrbfByteReader;
using Vellmora::NrbfByteWriter;
using Bytes = std::vector<std::uint8_t>;

// The length is written in groups of seven bits, lowest group first, and a set high bit announces
// another byte. For 133 = 128 + 5 the first byte is 0x80 | 5 = 0x85 and the second is 1. The cases
// sit on both sides of each change in prefix size.
TEST(NrbfByteCodecTest, StringLengthPrefixGrowsBySevenBits) {
  struct Case {
    std::size_t length;
    Bytes prefix;
  };
  const std::vector<Case> cases = {
      {0, {0x00}}, {1, {0x01}}, {127, {0x7f}}, {128, {0x80, 0x01}}, {133, {0x85, 0x01}},
      {16383, {0xff, 0x7f}}, {16384, {0x80, 0x80, 0x01}},
  };
  for (const Case& c : cases) {
    const std::string text(c.length, 'a');
    NrbfByteWriter writer;
    writer.WriteString(text);
    const Bytes bytes = writer.Take();
    // Must hold before the prefix is cut out below, or the iterator range could run past the end.
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())), c.prefix);
    NrbfByteReader reader(bytes);
    std::string read;
    ASSERT_TRUE(reader.ReadString(read)) << reader.error();
    EXPECT_EQ(read, text);
    EXPECT_EQ(reader.remaining(), 0u);
  }
}

// A length must fit a signed 32-bit integer. Four full bytes followed by 0x07 give 2^31 - 1, which
// is a legal prefix but longer than the data. With 0x08 as the fifth byte bit 31 would be set, so
// the prefix itself is refused.
TEST(NrbfByteCodecTest, RefusesBadStringPrefixes) {
  struct Case {
    const char* what;
    Bytes bytes;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"no prefix", {}, "end of data"},
      {"prefix cut short", {0x80}, "end of data"},
      {"longest length, no text", {0xff, 0xff, 0xff, 0xff, 0x07}, "exceeds"},
      {"fifth byte too large", {0x80, 0x80, 0x80, 0x80, 0x08}, "out of range"},
      {"sixth byte", {0xff, 0xff, 0xff, 0xff, 0xff, 0x01}, "out of range"},
      {"text cut short", {0x03, 'a', 'b'}, "exceeds"},
  };
  for (const Case& c : cases) {
    NrbfByteReader reader(c.bytes);
    std::string read;
    EXPECT_FALSE(reader.ReadString(read)) << c.what;
    EXPECT_NE(reader.error().find(c.expected), std::string::npos) << c.what << ": " << reader.error();
  }
}

TEST(NrbfByteCodecTest, ReadsLittleEndianValues) {
  const Bytes bytes = {0x01, 0x02, 0x03, 0x84, 0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                       0x00, 0x00, 0x44, 0xc1};
  NrbfByteReader reader(bytes);
  std::int32_t i32 = 0;
  std::int64_t i64 = 0;
  std::uint32_t bits = 0;
  ASSERT_TRUE(reader.ReadI32(i32));
  ASSERT_TRUE(reader.ReadI64(i64));
  ASSERT_TRUE(reader.ReadF32Bits(bits));
  EXPECT_EQ(i32, static_cast<std::int32_t>(0x84030201u));
  EXPECT_EQ(i64, -2);
  // The last four bytes form 0xC1440000, which is -1.53125 * 8 = -12.25.
  EXPECT_EQ(std::bit_cast<float>(bits), -12.25f);
}

TEST(NrbfByteCodecTest, KeepsTheFirstFailure) {
  const Bytes bytes = {0x01, 0x02};
  NrbfByteReader reader(bytes);
  std::int32_t value = 0;
  std::uint8_t byte = 0;
  EXPECT_FALSE(reader.ReadI32(value));
  const std::string first = reader.error();
  EXPECT_NE(first.find("offset 0"), std::string::npos) << first;
  // Two bytes are still there, yet the read fails: after one error the reader refuses everything
  // and keeps the message that names the original offset.
  EXPECT_FALSE(reader.ReadU8(byte));
  EXPECT_EQ(reader.error(), first);
}

TEST(NrbfByteCodecTest, WritesLittleEndianValues) {
  NrbfByteWriter writer;
  writer.WriteI32(-2);
  writer.WriteU64(0x48DF607FE0B214E0ull);
  writer.WriteF32(299.5f);
  EXPECT_EQ(writer.Take(), (Bytes{0xfe, 0xff, 0xff, 0xff, 0xe0, 0x14, 0xb2, 0xe0, 0x7f, 0x60, 0xdf, 0x48, 0x00,
                                  0xc0, 0x95, 0x43}));
}

}  // namespace
}  // namespace nrbf_test
