/*
 * Pins down the number readers that template parsing relies on: whole numbers, numbers reduced to
 * a byte, and decimals with the length of the matched text. The integer cases are compared with
 * strtol and the other readers mostly with fixed results. Overflow, missing digits and trailing
 * characters get the most attention.
 */
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace velmora {
namespace {

// The expected values come from strtol itself, so the cases past the range of long expect its
// clamped limits on any platform, whatever the width of long.
TEST(ReadInteger, ReadsLikeStrtol) {
  const char* cases[] = {
      "",
      "42",
      "  42",
      "\t\n\v\f\r 5",
      "-7",
      "+8",
      "12abc",
      "abc",
      "- 5",
      "+-3",
      "--3",
      "007",
      "3.9",
      "-0",
      "1e5",
      "0x1F",
      " +",
      "-",
      "9223372036854775807",
      "9223372036854775808",
      "-9223372036854775808",
      "-9223372036854775809",
      "123456789012345678901234567890",
      "-123456789012345678901234567890",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(readInteger(text), std::strtol(text, nullptr, 10));
  }
}

TEST(ReadInteger, StopsAtTheGivenSize) {
  // The texts are not terminated where the size ends.
  EXPECT_EQ(readInteger("12345", 2), 12);
  // Only the two blanks lie within the size, so no digit is seen and the result is 0.
  EXPECT_EQ(readInteger("  7", 2), 0);
  EXPECT_EQ(readInteger("-9", 1), 0);
  EXPECT_EQ(readInteger("99", 0), 0);
  // The literal is split so that the compiler does not read \05 as one octal escape. The size of 3
  // covers the 5, yet reading stops at the zero byte.
  EXPECT_EQ(readInteger("4\0"
                        "5",
                        3),
            4);
}

// 300 - 256 is 44, and -1 wraps to 255; a text without a number gives 0.
TEST(ReadByte, StoresNumbersModulo256) {
  EXPECT_EQ(readByte("300"), 44);
  EXPECT_EQ(readByte("-1"), 255);
  EXPECT_EQ(readByte("256"), 0);
  EXPECT_EQ(readByte("255"), 255);
  EXPECT_EQ(readByte("x"), 0);
}

TEST(ScanDecimal, MatchesOnlyTheDecimalGrammar) {
  struct Case {
    const char* text;
    bool allowD;
    size_t length;
    double value;
  };
  // The length counts leading white space, so the last case matches 9 characters: two blanks and
  // seven of number. An exponent without digits is left out of the match, as in 1e with length 1,
  // and D counts as an exponent letter only when allowed.
  const Case cases[] = {
      {"12.5x", false, 4, 12.5}, {"  3", false, 3, 3},
      {".5", false, 2, 0.5},     {"5.", false, 2, 5},
      {"-2.9", false, 4, -2.9},  {"+7", false, 2, 7},
      {".", false, 0, 0},        {"-", false, 0, 0},
      {"+.e5", false, 0, 0},     {"", false, 0, 0},
      {"abc", false, 0, 0},      {"1e5", false, 3, 1e5},
      {"1E+2", false, 4, 100},   {"1e-2", false, 4, 0.01},
      {"1e", false, 1, 1},       {"1e+", false, 1, 1},
      {"1ex", false, 1, 1},      {"1d2", false, 1, 1},
      {"1d2", true, 3, 100},     {"1D-2", true, 4, 0.01},
      {"1D", true, 1, 1},        {"0x10", false, 1, 0},
      {"inf", false, 0, 0},      {"nan", false, 0, 0},
      {"1.2.3", false, 3, 1.2},  {" \t-0.25e1 ", false, 9, -2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.allowD ? " (D allowed)" : ""));
    DecimalScan scan = scanDecimal(c.text, c.allowD);
    EXPECT_EQ(scan.length, c.length);
    // A length of 0 means no number was found, and the value is then not checked.
    if (c.length > 0) {
      EXPECT_DOUBLE_EQ(scan.value, c.value);
    }
  }
}

TEST(ScanDecimal, ReadsNumbersLongerThanItsSmallBuffer) {
  const std::string digits(300, '1');
  DecimalScan scan = scanDecimal((digits + "x").c_str());
  EXPECT_EQ(scan.length, 300u);
  EXPECT_DOUBLE_EQ(scan.value, std::strtod(digits.c_str(), nullptr));

  // The value, 1e-401, is below the smallest double and becomes 0, but the length must still cover
  // the whole text.
  const std::string tiny = "0." + std::string(400, '0') + "1";
  scan = scanDecimal(tiny.c_str());
  EXPECT_EQ(scan.length, tiny.size());
  EXPECT_EQ(scan.value, 0.0);
}

TEST(TruncatedByte, KeepsTheIntegerPartModulo256) {
  struct Case {
    double value;
    uint8_t byte;
  };
  const Case cases[] = {
      {2.9, 2},      {0, 0},         {-0.5, 0},   {-1, 255},  {-1.5, 255},
      {256, 0},      {300.7, 44},    {-257, 255}, {1e300, 0}, {4294967341.0, 45},
      {HUGE_VAL, 0}, {-HUGE_VAL, 0}, {NAN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(truncatedByte(c.value), c.byte);
  }
}

}  // namespace
}  // namespace velmora
