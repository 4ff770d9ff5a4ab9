/*
 * Checks the text routines beneath the template readers: nextPair, findAttribute and upcaseN.
 * nextPair consumes a writable buffer, putting zero bytes into it and returning where the next
 * call goes on, so its tests look at the pairs and also at pointers and bytes. findAttribute
 * searches a read-only text for one key, so its tests look at the result, the value and the
 * console text together. Hand-written rows fix the expected answers, and generated texts are then
 * compared with a reference search to reach combinations the rows do not.
 */
#include "template/pair_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/console.h"
#include "support/reference_find_attribute.h"

namespace velmora {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Longer names and values are cut to these lengths, not refused. The value limit is just a
// default; one test passes 2999 instead.
constexpr size_t kNameLimit = 99;
constexpr size_t kValueLimit = 99;

// Walks a text pair by pair as the readers do, handing the rest of the text on each time.
Pairs allPairs(std::string text, TemplateKind kind, size_t valueLimit = kValueLimit) {
  // The text is taken by value because nextPair writes zero bytes into the buffer, and the
  // caller's row has to stay intact.
  Pairs pairs;
  char* rest = &text[0];
  size_t left = text.size();
  std::string name;
  std::string value;
  // EXPECT_GT records a lack of progress but does not leave the loop, so without this bound a
  // nextPair that stood still would hang the test. The texts here hold at most four pairs.
  for (int guard = 0; guard < 100; ++guard) {
    char* next = nextPair(rest, left, kind, name, kNameLimit, value, valueLimit);
    if (next == nullptr) break;
    EXPECT_GT(next, rest) << "no progress";
    pairs.emplace_back(name, value);
    // Position and remaining length must move together. For A=1,B=2 the first call returns offset
    // 3, so left falls from 7 to 4 and the next call starts at the comma, which it skips.
    left -= static_cast<size_t>(next - rest);
    rest = next;
  }
  return pairs;
}

TEST(NextPair, ReadsPairsOfBothTemplateKinds) {
  struct Case {
    const char* name;
    std::string text;
    TemplateKind kind;
    Pairs pairs;
  };
  // In these rows the kind decides about quotes: kLine keeps them in the value, kMarkup and kNone
  // drop them. Only the bracket type that opened a value is counted, so [x(y]z] ends at the first
  // ] and the stray z] is passed over before B. An unclosed bracket or quote lets the value run to
  // the end of the text.
  const TemplateKind line = TemplateKind::kLine;
  const TemplateKind markup = TemplateKind::kMarkup;
  const Case cases[] = {
      {"nested brackets", "  NAME = (1,(2,3)) , X=F2", line, {{"NAME", "(1,(2,3))"}, {"X", "F2"}}},
      {"group in square brackets",
       "G=[A=(1,2), B=F3], Z=F4",
       line,
       {{"G", "[A=(1,2), B=F3]"}, {"Z", "F4"}}},
      {"other bracket pair is ordinary", "A=[x(y]z], B=1", line, {{"A", "[x(y]"}, {"B", "1"}}},
      {"quotes inside brackets", "A=(\"x)\"), B=1", line, {{"A", "(\"x)"}, {"B", "1"}}},
      {"quoted, line keeps quotes", "A=\"x,y\", B=1", line, {{"A", "\"x,y\""}, {"B", "1"}}},
      {"quoted, markup drops quotes", "A=\"x,y\" B=\"1\"", markup, {{"A", "x,y"}, {"B", "1"}}},
      {"no template kind drops quotes", "A=\"q\"", TemplateKind::kNone, {{"A", "q"}}},
      {"plain value with blanks", "A=two words ,B=1", line, {{"A", "two words"}, {"B", "1"}}},
      {"plain values", "A=1,B=2", markup, {{"A", "1"}, {"B", "2"}}},
      {"blank inside a name", "A B=1", line, {{"A B", "1"}}},
      {"leading punctuation skipped", "<_X=1", markup, {{"X", "1"}}},
      {"no equals sign", "just words", line, {}},
      {"equals sign after a line feed", "A\n=1", line, {}},
      {"second pair after a line feed", "A=1\nB=2", line, {{"A", "1"}, {"B", "2"}}},
      {"empty values", "A=,B=  ,C=", line, {{"A", ""}, {"B", ""}, {"C", ""}}},
      {"trailing blanks and tabs go", "A=x \t\n", line, {{"A", "x"}}},
      {"first character stays", "A=\" \"", markup, {{"A", " "}}},
      {"unclosed bracket takes the rest", "A=(1,2, B=3", line, {{"A", "(1,2, B=3"}}},
      {"unclosed quote, line", "A=\"x, B=1", line, {{"A", "\"x, B=1"}}},
      {"unclosed quote, markup", "A=\"x, B=1", markup, {{"A", "x, B=1"}}},
      {"quote closing at the end", "A=\"x\"", line, {{"A", "\"x\""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole list is compared, so an extra pair fails as surely as a wrong value; an empty list
    // means that the first call found nothing.
    EXPECT_EQ(allPairs(c.text, c.kind), c.pairs);
  }
}

// After a closing bracket or quote, the following character is overwritten with a zero byte and
// the returned pointer lies one past it. A reader that still needs that character must look at it
// before the call.
TEST(NextPair, EndsQuotedAndBracketedValuesInTheText) {
  std::string text = "A=(1,2)X B=\"v\"Y";
  std::string name;
  std::string value;
  // The bracket closes at offset 6, so X at 7 becomes the zero byte and the walk resumes at the
  // blank at 8.
  char* next = nextPair(&text[0], text.size(), TemplateKind::kLine, name, 99, value, 99);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(text[7], '\0');
  EXPECT_EQ(next, &text[8]);
  // The length covers just the unread part, 15 - 8 = 7. The quote closes at 13, Y at 14 is
  // overwritten, and the result points to the end of the text at 15.
  next = nextPair(next, text.size() - 8, TemplateKind::kLine, name, 99, value, 99);
  EXPECT_EQ(value, "\"v\"");
  EXPECT_EQ(text[14], '\0');
  EXPECT_EQ(next, &text[15]);

  // A plain value hands back the comma itself.
  text = "A=1,B=2";
  next = nextPair(&text[0], text.size(), TemplateKind::kLine, name, 99, value, 99);
  EXPECT_EQ(next, &text[3]);
}

TEST(NextPair, ReadsNothingPastTheGivenLength) {
  struct Case {
    const char* name;
    size_t length;
    TemplateKind kind;
    const char* value;
  };
  // Every length ends inside the text; what lies beyond must neither be read nor written.
  const Case cases[] = {
      {"plain value cut", 4, TemplateKind::kLine, "12"},
      {"quote closing at the bound", 5, TemplateKind::kLine, "\"x\""},
      {"quote open at the bound", 4, TemplateKind::kMarkup, "x"},
      {"bracket open at the bound", 5, TemplateKind::kLine, "(1,"},
  };
  // Matched to the cases by index, so a new row needs an entry in both arrays and a higher loop
  // count. In the second row the quote closes at offset 4, which leaves Q at 5 just outside the
  // bound, where the zero byte would otherwise go.
  const std::string originals[] = {"A=12345", "A=\"x\"Q", "A=\"x\"Q", "A=(1,2)Q"};
  for (size_t i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    std::string text = originals[i];
    std::string name;
    std::string value;
    char* next = nextPair(&text[0], c.length, c.kind, name, 99, value, 99);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(next, &text[c.length]);
    // The tail is compared because a stray write past the bound would not show in the value or the
    // pointer.
    EXPECT_EQ(text.substr(c.length), originals[i].substr(c.length));
  }
  std::string name;
  std::string value;
  std::string text = "AB=1";
  // Two characters cover only AB, so the equals sign is out of reach and there is no pair.
  EXPECT_EQ(nextPair(&text[0], 2, TemplateKind::kLine, name, 99, value, 99), nullptr);
  EXPECT_EQ(nextPair(&text[0], 0, TemplateKind::kLine, name, 99, value, 99), nullptr);
}

TEST(NextPair, CutsNamesAndValuesToTheCallersLimits) {
  const std::string longName(150, 'n');
  const std::string longValue(3500, 'v');
  Pairs pairs =
      allPairs(longName + "=" + longValue + ",B=\"" + longValue + "\",C=(" + longValue + "),D=1",
               TemplateKind::kMarkup);
  // The limit shortens what is copied out, not what is consumed, so D is still found after three
  // overlong values. The opening bracket counts towards the limit: one bracket and 98 letters make
  // 99.
  const Pairs expected = {{longName.substr(0, 99), longValue.substr(0, 99)},
                          {"B", longValue.substr(0, 99)},
                          {"C", "(" + longValue.substr(0, 98)},
                          {"D", "1"}};
  EXPECT_EQ(pairs, expected);

  pairs = allPairs("A=" + longValue, TemplateKind::kLine, 2999);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].second, longValue.substr(0, 2999));
}

// One look-up with its expected outcome. The value is compared only on a hit, but printed is
// compared in both cases, so an empty string there demands silence.
struct FindCase {
  const char* name;
  std::string text;
  const char* key;
  TemplateKind kind;
  bool found;
  std::string value;
  std::string printed;
};

TEST(FindAttribute, FindsNamedValuesInBothTemplateKinds) {
  // Unlike nextPair, findAttribute ends a plain value at a blank: "two words" gives "two". A key
  // matches the beginning of a name, so HEA finds HEADER, but not its middle, so A skips XA. Keys
  // must come in upper case, while the text may use either.
  const TemplateKind line = TemplateKind::kLine;
  const TemplateKind markup = TemplateKind::kMarkup;
  const FindCase cases[] = {
      {"first pair", "HEA=ISA<Interchange>, SEP=P4", "HEA", line, true, "ISA<Interchange>", ""},
      {"later pair", "HEA=ISA<Interchange>, SEP=P4", "SEP", line, true, "P4", ""},
      {"missing name", "HEA=ISA<Interchange>, SEP=P4", "TER", line, false, "", ""},
      {"apostrophes are ordinary", "sub=':'", "SUB", line, true, "':'", ""},
      {"quoted, line keeps opening quote", "SUB=\":\"", "SUB", line, true, "\":", ""},
      {"quoted, markup drops quotes", "SUB=\":\"", "SUB", markup, true, ":", ""},
      {"unclosed quote, line", "A=\"xy", "A", line, true, "\"xy,", ""},
      {"unclosed quote, markup", "A=\"xy", "A", markup, true, "\"xy,", ""},
      {"quoted value with blanks", "<RID MATCH=\"BGM A\" X=1>", "MATCH", markup, true, "BGM A", ""},
      {"plain value ends at a blank", "A=1, B = two words ,Z=3", "B", line, true, "two", ""},
      {"longer name matches by its beginning", "HEADER=x", "HEA", line, true, "x", ""},
      {"letters of the text in any case", "Match=abc", "MATCH", markup, true, "abc", ""},
      {"lower-case key is never found", "hea=1", "hea", line, false, "", ""},
      {"no match inside a longer name", "XA=1, A=2", "A", line, true, "2", ""},
      {"name shorter than the key", "AB=1", "ABC", line, false, "", ""},
      {"parenthesised value", "A=(1,(2,3)) x", "A", line, true, "(1,(2,3)", ""},
      {"unclosed parenthesis", "A=(1,2", "A", line, true, "1,2,", "Missing ')' on '(1,2,'\n"},
      {"trailing line feed goes", "A=x\n", "A", line, true, "x", ""},
      {"empty value", "A=, B=2", "A", line, true, "", ""},
      {"equals inside a quoted value", "X=\"a=b\" B=1", "B", markup, true, "1", ""},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    StringConsole console;
    // The leftover content exposes a hit that forgets to fill the output: the row with an empty
    // value must replace it with an empty string.
    std::string out = "stale";
    bool found = findAttribute(c.text.c_str(), c.text.size(), c.key, 1000, c.kind, console, out);
    EXPECT_EQ(found, c.found);
    if (c.found) {
      EXPECT_EQ(out, c.value);
    }
    EXPECT_EQ(console.text, c.printed);
  }
}

TEST(FindAttribute, HonoursLengthAndMaxLength) {
  StringConsole console;
  std::string out = "stale";
  // A length of zero counts as found, with an empty value.
  EXPECT_TRUE(findAttribute("A=1", 0, "A", 1000, TemplateKind::kLine, console, out));
  EXPECT_EQ(out, "");

  EXPECT_TRUE(findAttribute("A=abcdef", 8, "A", 3, TemplateKind::kLine, console, out));
  EXPECT_EQ(out, "abc");

  // The search covers `length` characters only, and a zero byte ends the text sooner.
  EXPECT_TRUE(findAttribute("A=abcdef", 5, "A", 100, TemplateKind::kLine, console, out));
  // Five characters cover A=abc, so the length ends the value here, not the maximum of 100.
  EXPECT_EQ(out, "abc");
  EXPECT_FALSE(findAttribute("A=1, B=2", 4, "B", 100, TemplateKind::kLine, console, out));
  // The length passed is 7 and includes B=2, so only the zero byte in the middle can hide B.
  const char withZero[] = "A=1\0B=2";
  EXPECT_FALSE(
      findAttribute(withZero, sizeof withZero - 1, "B", 100, TemplateKind::kLine, console, out));
  EXPECT_EQ(console.text, "");
}

TEST(FindAttribute, SearchesLongTextsWholeAndLeavesThemUnchanged) {
  // Longer than any fixed copy would hold: a logical line or a window-front segment.
  std::string text = "lead=" + std::string(5000, 'x') + ",key=" + std::string(1500, 'v') + " z";
  const std::string original = text;
  StringConsole console;
  std::string out;
  ASSERT_TRUE(
      findAttribute(text.c_str(), text.size(), "KEY", 1000, TemplateKind::kLine, console, out));
  EXPECT_EQ(out, std::string(1000, 'v'));
  EXPECT_EQ(text, original);

  // The same scratch storage serves repeated look-ups.
  std::string scratch;
  // Each look-up must be independent of what the previous one left in scratch. Z stands at the end
  // of the text without an equals sign, so it is not found.
  for (const char* key : {"LEAD", "KEY", "Z", "NONE"}) {
    SCOPED_TRACE(key);
    bool found = findAttribute(text.c_str(), text.size(), key, 4, TemplateKind::kLine, console, out,
                               scratch);
    EXPECT_EQ(found, std::string(key) != "Z" && std::string(key) != "NONE");
  }
  EXPECT_EQ(text, original);
}

// The look-up was rewritten to run in linear time; on every text it must give what the
// first, quadratic search gave. Texts from a small alphabet of the bytes that steer the
// search reach its corners far more often than real templates do.
TEST(FindAttribute, AgreesWithTheFirstSearchOnGeneratedTexts) {
  // The equals sign and the blank are listed twice, which gives each of them 2 chances in 14.
  const char alphabet[] = {'a', 'B', 'e', '=', '=', ',', ' ', ' ', '"', '(', ')', '\n', 'H', 'E'};
  const char* const names[] = {"HEA", "B", "E", "BE=", "A B", ""};
  // The fixed seed yields the same texts on every run, so a mismatch can be reproduced.
  std::mt19937 random(20261223);
  StringConsole console;
  std::string found;
  std::string expected;
  std::string scratch;
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 40, ' ');
    for (char& c : text) c = alphabet[random() % sizeof alphabet];
    for (const char* name : names) {
      for (TemplateKind kind : {TemplateKind::kLine, TemplateKind::kMarkup}) {
        // Limits of 1 to 8 against texts of up to 39 characters make cut values common.
        const size_t limit = 1 + random() % 8;
        StringConsole linearConsole;
        StringConsole referenceConsole;
        bool linear = findAttribute(text.c_str(), text.size(), name, limit, kind, linearConsole,
                                    found, scratch);
        bool reference = referenceFindAttribute(text.c_str(), text.size(), name, limit, kind,
                                                referenceConsole, expected, scratch);
        ASSERT_EQ(linear, reference) << "[" << text << "] " << name;
        if (linear) {
          ASSERT_EQ(found, expected) << "[" << text << "] " << name;
        }
        ASSERT_EQ(linearConsole.text, referenceConsole.text) << "[" << text << "] " << name;
      }
    }
  }
}

TEST(UpcaseN, UpcasesAsciiLettersOfAPrefixOnly) {
  char text[] = "ab1c";
  EXPECT_EQ(upcaseN(text, 2), text);
  EXPECT_STREQ(text, "AB1c");

  // The count may pass the terminator; nothing after it changes.
  char shortText[] = "ab\0cd";
  // The count of 10 exceeds the 6 bytes of the array; stopping at the zero byte keeps the call
  // inside it.
  upcaseN(shortText, 10);
  EXPECT_EQ(std::string(shortText, 5), std::string("AB\0cd", 5));

  // 0xE9 is outside ASCII and the brace directly follows z, so they test both edges of the letter
  // check.
  char high[] = "\xE9z{";
  upcaseN(high, 3);
  EXPECT_STREQ(high, "\xE9Z{");

  EXPECT_EQ(upcaseN(nullptr, 3), nullptr);
}

}  // namespace
}  // namespace velmora
