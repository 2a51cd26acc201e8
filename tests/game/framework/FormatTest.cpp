#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/framework/NumberFormatter.h"
#include "game/framework/Utility.h"
#include "game/framework/support/GameTestSupport.h"

namespace {

using namespace Vellmora;

struct FormatCase {
  const char* format;
  FormatArg arg;
  const char* expected;
};

// What .NET writes for the same format and value (invariant culture).
const FormatCase kCases[] = {
    {"{0}", 5, "5"},
    {"{0}", -12, "-12"},
    {"{0}", 2.5f, "2.5"},
    {"{0}", 3.0f, "3"},
    {"{0}", 0.1f, "0.1"},
    {"{0}", 123456789.0f, "123456790"},
    {"{0}", 1e9f, "1E+09"},
    {"{0}", 1e-5f, "1E-05"},
    {"{0}", 0.0001f, "0.0001"},
    {"{0}", 0.1, "0.1"},
    {"{0}", "text", "text"},
    {"{0}", true, "True"},
    {"{0:n0}", 1100, "1,100"},
    {"{0:n0}", 1234567, "1,234,567"},
    {"{0:n0}", -1234, "-1,234"},
    {"{0:n0}", 999, "999"},
    {"{0:n0}", 0, "0"},
    {"{0:n0}", 999.5f, "1,000"},
    {"{0:N2}", 1234.5f, "1,234.50"},
    {"{0:D2}", 5, "05"},
    {"{0:D2}", 123, "123"},
    {"{0:D2}", -5, "-05"},
    {"{0:.##}", 12.0f, "12"},
    {"{0:.##}", 2.25f, "2.25"},
    {"{0:.##}", 0.5f, ".5"},
    {"{0:.##}", 3.5f, "3.5"},
    {"{0:.##}", 3.14159f, "3.14"},
    {"{0:.##}", 0.125f, ".13"},
    {"{0:.##}", 0.0f, ""},
    {"{0:.##}", 7, "7"},
    {"{0:0.0#}", 2.0f, "2.0"},
    {"{0:#,##0}", 1234567, "1,234,567"},
    {"{0:0%}", 0.25f, "25%"},
    {"{0:F2}", 1.5f, "1.50"},
    {"{0:F2}", 2.675f, "2.67"},
    {"{0:F2}", 4.995f, "4.99"},  // the float lies just below 4.995
    {"{0:F2}", -0.001f, "0.00"},
    {"{0:F2}", 3, "3.00"},
    {"{0:F0}", 2.5f, "3"},
    {"{0:X}", 255, "FF"},
    {"{0:x4}", 255, "00ff"},
    {"{0:E2}", 1234.0, "1.23E+003"},
    {"{0:G3}", 1234.5, "1.23E+03"},
    {"{0}s", 3.5f, "3.5s"},
    {"{{0}} {0}", 1, "{0} 1"},
    {"[{0,5}]", 42, "[   42]"},
    {"[{0,-5}]", 42, "[42   ]"},
};

class FormatTest : public gametest::GameFixture, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatTest, WritesWhatDotNetWrites) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(Utility::UseStringBuilder(c.format, std::span<const FormatArg>(&c.arg, 1)), c.expected) << c.format;
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatTest, ::testing::ValuesIn(kCases));

class FormatErrorTest : public gametest::GameFixture {};

TEST_F(FormatErrorTest, MalformedFormatsAreLoggedAndGiveTheEmptyString) {
  const char* bad[] = {"{1}", "{0", "}", "{x}", "{0:D2}"};  // the last: D does not apply to a float
  for (const char* format : bad) {
    gametest::LogCapture log;
    EXPECT_EQ(Utility::UseStringBuilder(format, 1.5f), "") << format;
    EXPECT_EQ(log.errors.size(), 1u) << format;
  }
}

TEST_F(FormatErrorTest, SeveralArgumentsAndTheSharedBufferDoNotLeak) {
  std::string first = Utility::UseStringBuilder("{0}\n{1}", "Damage", 12);
  std::string second = Utility::UseStringBuilder("{0}", 7);
  EXPECT_EQ(first, "Damage\n12");
  EXPECT_EQ(second, "7");
}

TEST(ShortestFloatTest, ReadsBackAsTheSameFloat) {
  const float values[] = {0.1f, 1.0f / 3.0f, 2.675f, 16777216.0f, 1e-30f, 3.4e38f, -7.25f, 0.2f + 0.1f};
  for (float v : values) {
    std::string text = NumberFormatter::ToShortestString(v);
    EXPECT_EQ(std::stof(text), v) << text;
  }
  EXPECT_EQ(NumberFormatter::ToShortestString(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(NumberFormatter::ToShortestString(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST_F(FormatErrorTest, AnimatedNumbersUseThousandsSeparatorsOnlyWhenAsked) {
  EXPECT_EQ(Utility::GetAnimateNumber(1100, true), "1,100");
  EXPECT_EQ(Utility::GetAnimateNumber(1100, false), "1100");
  EXPECT_EQ(Utility::GetAnimateNumber(-5000, true), "-5,000");
}

}  // namespace
