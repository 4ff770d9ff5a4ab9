/*
 * Runs parseValueSpec and parseDelimiterSpec over tables of texts and compares the kind byte and
 * the decoded bytes left in the spec. The value tests share a fixture whose log writes to a string
 * console with a pinned clock, so a warning can be compared as exact text. The delimiter tests
 * take no log and need no fixture. Both syntaxes reduce a number to one byte, which is why many
 * rows use 300 or -1.
 */
#include "template/value_spec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/console.h"
#include "base/event_log.h"
#include "support/pinned_log.h"

namespace velmora {
namespace {

// The call is qualified because an unqualified pinnedTime would find this function without
// parameters first and look no further. The value shows up in the expected warning as
// 240102030405.
std::tm pinnedTime() { return velmora::pinnedTime(2024, 1, 2, 3, 4, 5); }

class ValueSpecTest : public ::testing::Test {
 protected:
  // The console must stay declared before the log: members are built in declaration order, and the
  // log's constructor takes the console. The fixed 42 appears after the time in each expected log
  // line.
  ValueSpecTest() : log(console, LogSources{pinnedTime, [] { return uint64_t{42}; }}) {}

  StringConsole console;
  EventLog log;
};

// Appending byte by byte keeps zeros, which would end the text if it came from a plain C string.
std::string bytes(std::initializer_list<int> values) {
  std::string result;
  for (int v : values) result.push_back(static_cast<char>(v));
  return result;
}

TEST_F(ValueSpecTest, ParsesEachValueKind) {
  struct Case {
    std::string text;
    uint8_t kind;
    std::string bytes;
  };
  // Numbers wrap to a byte: 300 gives 300 - 256 = 44 and -1 gives 255. A fraction is dropped but
  // still read past, so the S in "(3,2.9S)" is seen and sets the kind. F needs a digit right after
  // it; "Fred", "F-1" and "F" fall back to literals that keep their F.
  const Case cases[] = {
      {"\"ABC\"", '"', "ABC"},
      {"\"ABC", '"', "ABC"},  // the closing quote is not needed
      {"\"AB\"CD", '"', "AB"},
      {"ABC", '"', "ABC"},
      {"", '"', ""},
      {"(3,5)", '(', bytes({3, 5})},
      {"(3,5", '(', bytes({3, 5})},
      {"(3,  7)", '(', bytes({3, 7})},
      {"(3,2S)", 'S', bytes({3, 2})},
      {"(3,2s)", 'S', bytes({3, 2})},
      {"(3, 2 S)", '(', bytes({3, 2})},  // the blank stops the number
      {"(3,2.9)", '(', bytes({3, 2})},
      {"(3,2.9S)", 'S', bytes({3, 2})},
      {"(1,2e1)", '(', bytes({1, 20})},
      {"(300,1)", '(', bytes({44, 1})},
      {"(-1,1)", '(', bytes({255, 1})},
      {"(1,300)", '(', bytes({1, 44})},
      {"(1,-1)", '(', bytes({1, 255})},
      {"(1,x)", '(', bytes({1, 0})},
      {"( 4 ,2)", '(', bytes({4, 2})},
      // Numbers of 0 are kept, so the offset and the length both survive.
      {"(0,3)", '(', bytes({0, 3})},
      {"(5,0)", '(', bytes({5, 0})},
      {"F12", 'F', bytes({12})},
      {"f12", 'F', bytes({12})},
      {"F300", 'F', bytes({44})},
      {"F0", 'F', bytes({0})},
      {"Fred", '"', "Fred"},
      {"F-1", '"', "F-1"},
      {"F", '"', "F"},
      {"KBGM", 'K', "BGM"},
      {"kbgm", 'K', "bgm"},
      {"K", 'K', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ValueSpec spec;
    ASSERT_TRUE(parseValueSpec(c.text, spec, log));
    EXPECT_EQ(spec.kind, c.kind);
    EXPECT_EQ(spec.bytes, c.bytes);
  }
  // The rows share one console, so this single check after the loop shows that none of them logged
  // a warning.
  EXPECT_EQ(console.text, "");
}

TEST_F(ValueSpecTest, PositionWithoutLengthIsRefusedWithAWarning) {
  ValueSpec spec;
  // Only a missing length is refused. A written zero, as in "(5,0)", and even the unreadable
  // "(1,x)" are accepted by the table above.
  EXPECT_FALSE(parseValueSpec("(3)", spec, log));
  // The message carries its own line feed and is logged whole: an empty line follows.
  EXPECT_EQ(console.text, "W 240102030405 42    Length for the positioned parameter is zero\n\n");
}

TEST_F(ValueSpecTest, WarningIsLeftOutOnceTheLogFailed) {
  console.failWrites = true;
  log.logEvent("x", 1, 'E');
  ASSERT_FALSE(log.logEnabled());
  // Writes work again before the parse, so an empty console proves that the disabled log stayed
  // silent, not that the console rejected the text.
  console.failWrites = false;

  ValueSpec spec;
  EXPECT_FALSE(parseValueSpec("(3)", spec, log));
  EXPECT_EQ(console.text, "");
}

TEST_F(ValueSpecTest, LongTextsAreCutToFitTheirBuffer) {
  struct Case {
    const char* name;
    std::string text;
    uint8_t kind;
    size_t kept;
  };
  // The rows of 999 and 1000 sit on both sides of the default limit. The leading K or quote is not
  // counted among the 999 kept characters.
  const Case cases[] = {
      {"literal of 999", std::string(999, 'a'), '"', 999},
      {"literal of 1000", std::string(1000, 'a'), '"', 999},
      {"long literal", std::string(2999, 'a'), '"', 999},
      {"quoted literal", "\"" + std::string(1500, 'a') + "\"", '"', 999},
      {"keyword", "K" + std::string(1500, 'a'), 'K', 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ValueSpec spec;
    ASSERT_TRUE(parseValueSpec(c.text, spec, log));
    EXPECT_EQ(spec.kind, c.kind);
    EXPECT_EQ(spec.bytes, std::string(c.kept, 'a'));
  }
  ValueSpec spec;
  // The last argument is a buffer size of which one place is not available for text: 4 keeps three
  // characters.
  ASSERT_TRUE(parseValueSpec("ABCDEF", spec, log, 4));
  EXPECT_EQ(spec.bytes, "ABC");
}

TEST(ParseDelimiterSpec, ParsesEachDelimiterKind) {
  struct Case {
    std::string text;
    uint8_t kind;
    std::string code;  // the leading code bytes that the kind sets
  };
  // For keywords the sign becomes the kind, code[0] holds the number, and the keyword follows with
  // a closing zero. The first sign ends the keyword, so "KAB-2+9" gives '-', 2 and "AB". At most
  // 13 keyword characters are kept, yet the number after a longer one is still read.
  const Case cases[] = {
      {"'*'", '\'', "*"},
      {"\"~", '\'', "~"},
      {"'", '\'', bytes({0})},
      {"p4", 'P', bytes({4})},
      {"P105", 'P', bytes({105})},
      {"X80", 'X', bytes({80})},
      {"x300", 'X', bytes({44})},
      {"F3", 'F', bytes({3})},
      {"f3", 'F', bytes({3})},
      {"L2", 'L', bytes({2})},
      {"l2", 'L', bytes({2})},
      {"13", 'V', bytes({13})},
      {"300", 'V', bytes({44})},
      {"-1", 'V', bytes({255})},
      {"?", 'V', bytes({0})},  // punctuation without quotes is no character at all
      {"Q", 'V', bytes({0})},
      {"\xE9", 'V', bytes({0})},
      {"KUNA+3", '+', bytes({3}) + "UNA" + bytes({0})},
      {"KUNA-0", '-', bytes({0}) + "UNA" + bytes({0})},
      {"kuna+3", '+', bytes({3}) + "una" + bytes({0})},
      {"KUNA-300", '-', bytes({44}) + "UNA" + bytes({0})},
      {"KUNA", '-', bytes({0}) + "UNA" + bytes({0})},  // no sign: right before the keyword
      {"K+5", '+', bytes({5, 0})},
      {"KAB-2+9", '-', bytes({2}) + "AB" + bytes({0})},
      {"KABCDEFGHIJKLM+1", '+', bytes({1}) + "ABCDEFGHIJKLM" + bytes({0})},
      {"KABCDEFGHIJKLMN+1", '+', bytes({1}) + "ABCDEFGHIJKLM" + bytes({0})},
      {"KABCDEFGHIJKLMNOPQRST-7", '-', bytes({7}) + "ABCDEFGHIJKLM" + bytes({0})},
      {"(5,3)", 'C', bytes({5, 3})},
      {"C5,3", 'C', bytes({5, 3})},
      {"#5,3", 'C', bytes({5, 3})},
      {"5,3", 'C', bytes({0, 3})},  // the digit 5 is the lead character
      {"(5,  3)", 'C', bytes({5, 3})},
      {"(300,-1)", 'C', bytes({44, 255})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    DelimiterSpec spec;
    // With the code prefilled, an expected zero can only match if the parser wrote it.
    std::memset(spec.code, 'Z', sizeof spec.code);
    parseDelimiterSpec(text, spec);
    EXPECT_EQ(spec.kind, c.kind);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(spec.code), c.code.size()), c.code);
  }
}

TEST(ParseDelimiterSpec, EmptyOrBlankTextLeavesTheDelimiterAlone) {
  // A leading blank counts as blank text even when a digit follows, as in " 5". The kind is preset
  // to 'P' to show that it is reset to 0 while the code bytes stay as they were.
  for (const char* text : {"", " ", " 5"}) {
    SCOPED_TRACE(text);
    std::string value = text;
    DelimiterSpec spec;
    spec.kind = 'P';
    std::memset(spec.code, 'Z', sizeof spec.code);
    parseDelimiterSpec(value, spec);
    EXPECT_EQ(spec.kind, 0);
    for (uint8_t byte : spec.code) EXPECT_EQ(byte, 'Z');
  }
}

TEST(ParseDelimiterSpec, UpcasesTheFirstCharacterInPlace) {
  struct Case {
    const char* text;
    const char* after;
  };
  // Only the first character changes, so "kuna+3" keeps its lower-case "una". The byte E9 is not
  // an ASCII letter and stays the same.
  const Case cases[] = {{"p4", "P4"}, {"kuna+3", "Kuna+3"}, {"x", "X"}, {"\xE9", "\xE9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    DelimiterSpec spec;
    parseDelimiterSpec(text, spec);
    EXPECT_EQ(text, c.after);
  }
}

TEST(ParseDelimiterSpec, KeywordAlwaysEndsWithinTheCode) {
  // Of the 40 letters 13 are kept, but the parser still reaches "+2" behind them.
  std::string text = "K" + std::string(40, 'w') + "+2";
  DelimiterSpec spec;
  std::memset(spec.code, 'Z', sizeof spec.code);
  parseDelimiterSpec(text, spec);
  EXPECT_EQ(spec.kind, '+');
  EXPECT_EQ(spec.code[0], 2);
  EXPECT_EQ(spec.code[kDelimiterCodeSize - 1], 0);
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(spec.code + 1)), 13u);
}

}  // namespace
}  // namespace velmora
