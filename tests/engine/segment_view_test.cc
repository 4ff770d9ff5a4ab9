// Elements cut out of a segment's bytes: separators, release characters, terminators and
// trailing control bytes.
#include "engine/segment_view.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/field_eval.h"
#include "support/bytes.h"

namespace velmora {
namespace {

// The rules of a segment: '*' and ':' as separators, `terminator`, and `release`.
SegmentView rulesOf(uint8_t release, DelimiterEntry terminator) {
  // Only the rules are filled in; the text to cut is passed to extractElement separately.
  SegmentView rules;
  rules.releaseCharacter = release;
  rules.delimiters.segmentTerminator = terminator;
  return rules;
}

// Cuts element n, counted by the separators before it, so 0 is the segment identifier. With
// resolve off, release characters stay in the result.
std::string element(const std::string& text, uint8_t release, DelimiterEntry terminator, unsigned n,
                    bool resolve = true, uint8_t separator = '*') {
  char out[kElementBufferSize];
  size_t size =
      extractElement(rulesOf(release, terminator), reinterpret_cast<const uint8_t*>(text.data()),
                     static_cast<long>(text.size()), separator, n, resolve, out, sizeof out);
  // The returned size leaves out the closing zero byte, which must stand right behind the text.
  EXPECT_EQ(out[size], '\0');
  return std::string(out, size);
}

TEST(ExtractElement, Cases) {
  struct Case {
    const char* name;
    std::string text;
    uint8_t release;
    DelimiterEntry terminator;
    unsigned n;
    std::string expected;
  };
  const DelimiterEntry lineFeed = kDefaultDelimiters.segmentTerminator;
  const DelimiterEntry tilde = terminatorChar('~');
  // Same byte as tilde but a different kind of entry. The cases expect "AB" with the one and "AB~"
  // with the other, so dropping the terminator depends on the kind, not just on the byte.
  const DelimiterEntry tildeByCode = {'V', '~', ' '};
  const DelimiterEntry apostrophe = terminatorChar('\'');
  const Case cases[] = {
      {"identifier", "ISA*00*ZZ\n", 0, lineFeed, 0, "ISA"},
      {"last element loses the line feed", "ISA*00*ZZ\n", 0, lineFeed, 2, "ZZ"},
      {"fewer separators than asked", "ISA*00*ZZ\n", 0, lineFeed, 5, ""},
      {"separator as last byte", "A*", 0, lineFeed, 1, ""},
      {"empty element between separators", "A**B", 0, lineFeed, 1, ""},
      {"released separator joins elements", "A*B?*CD*E", '?', lineFeed, 1, "B*CD"},
      {"element after a released separator", "A*B?*CD*E", '?', lineFeed, 2, "E"},
      {"without release character", "A*B?*CD*E", 0, lineFeed, 1, "B?"},
      {"without release character, next", "A*B?*CD*E", 0, lineFeed, 2, "CD"},
      {"released separator does not count while skipping", "A?*B*C", '?', lineFeed, 1, "C"},
      {"released separator in the identifier", "A?*B*C", '?', lineFeed, 0, "A*B"},
      {"doubled release is one and releases nothing", "A*B??*C", '?', lineFeed, 1, "B?"},
      {"after a doubled release the separator counts", "A*B??*C", '?', lineFeed, 2, "C"},
      {"three releases: one, and a released separator", "A*B???*C", '?', lineFeed, 1, "B?*C"},
      {"release before a component separator goes", "A*B?:C", '?', lineFeed, 1, "B:C"},
      {"release elsewhere stays", "A*?B*C", '?', lineFeed, 1, "?B"},
      {"release as the last byte stays", "A*B?", '?', lineFeed, 1, "B?"},
      {"separator at the start always counts", "*A", '?', lineFeed, 1, "A"},
      {"printable terminator dropped", "N1*AB~", 0, tilde, 1, "AB"},
      {"released terminator is data", "NAD*O?'BRIEN'", '?', apostrophe, 1, "O'BRIEN"},
      {"released terminator at the very end stays", "NAD*O?'", '?', apostrophe, 1, "O'"},
      {"terminator after a doubled release is dropped", "NAD*O?\?'", '?', apostrophe, 1, "O?"},
      {"element of only the terminator", "N1*AB*~", 0, tilde, 2, ""},
      {"terminator given by code is kept", "N1*AB~", 0, tildeByCode, 1, "AB~"},
      {"terminator inside an element is kept", "N1*A~B*C", 0, tilde, 1, "A~B"},
      {"carriage return and line feed", "A\r\n", 0, lineFeed, 0, "A"},
      {"single control byte stays", "A*\r", 0, lineFeed, 1, "\r"},
      {"high bytes stop the trim", "A*B\xC8\r\n", 0, lineFeed, 1, "B\xC8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(element(c.text, c.release, c.terminator, c.n), c.expected);
  }
}

TEST(ExtractElement, UnresolvedElementsKeepTheirReleaseCharacters) {
  // A component separator the release character releases splits nothing, so components are
  // cut from the element as written and each is resolved on its own.
  const DelimiterEntry apostrophe = terminatorChar('\'');
  // Unresolved, only the terminator is gone and every '?' is still there to tell a released ':'
  // from a real one.
  const std::string raw = element("SEG*A?:B:C??:D?*E'", '?', apostrophe, 1, false);
  EXPECT_EQ(raw, "A?:B:C??:D?*E");
  // The first ':' is released, so component 0 runs on to the second one. Components 1 and 2 follow
  // from the same unresolved text.
  EXPECT_EQ(element(raw, '?', apostrophe, 0, true, ':'), "A:B");
  EXPECT_EQ(element(raw, '?', apostrophe, 1, true, ':'), "C?");
  EXPECT_EQ(element(raw, '?', apostrophe, 2, true, ':'), "D*E");
  // Resolved in one go, the text has three colons that look alike, and splitting it now would give
  // four components instead of three.
  EXPECT_EQ(element("SEG*A?:B:C??:D?*E'", '?', apostrophe, 1), "A:B:C?:D*E");
}

TEST(ExtractElement, SeparatorAtTheStartLooksNoFurtherBack) {
  // Nothing lies before the text: a separator there has no release character before it.
  const DelimiterEntry lineFeed = kDefaultDelimiters.segmentTerminator;
  // The leading '*' ends an empty identifier. In element 1 the '*' behind '?' is data, which gives
  // "A*B".
  EXPECT_EQ(element("*A?*B\n", '?', lineFeed, 0), "");
  EXPECT_EQ(element("*A?*B\n", '?', lineFeed, 1), "A*B");
}

TEST(ExtractElement, ElementLongerThanTheBufferIsCut) {
  // The last byte of the buffer is kept for the closing zero, so one byte less than its size
  // survives; the terminator lies beyond the cut.
  EXPECT_EQ(element("A*" + std::string(5000, 'b') + "~", 0, terminatorChar('~'), 1),
            std::string(kElementBufferSize - 1, 'b'));
}

TEST(PeekSegmentLength, ReleasedTerminatorsAreData) {
  struct Case {
    const char* name;
    std::string text;
    uint8_t release;
    long length;
  };
  // Lengths include the terminator. In the first text the apostrophe at index 11 follows a '?', so
  // with a release character the segment runs to the one at index 17 and measures 18; without one
  // it stops at 12. An even run of '?' before the terminator releases nothing, an odd run does.
  const Case cases[] = {
      {"released terminator", "NAD+BY+++O?'BRIEN'UNT", '?', 18},
      {"without release character", "NAD+BY+++O?'BRIEN'UNT", 0, 12},
      {"doubled release releases nothing", "FTX+AAI?\?'X'", '?', 10},
      {"three releases", "FTX+A??\?'X'", '?', 11},
      {"only released terminators: not whole yet", "FTX+A?'B?'", '?', 0},
      {"release as the last byte of the data", "FTX+A?", '?', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(
        peekSegmentLength(reinterpret_cast<const uint8_t*>(c.text.data()),
                          static_cast<long>(c.text.size()), terminatorChar('\''), 2000, c.release),
        c.length);
  }
}

// The search in place for data in a window measures every segment as the general one does:
// terminators early and late, released or not, and data that ends before any.
TEST(PeekSegmentLength, TheSearchInAWindowMeasuresAlike) {
  const char alphabet[] = {'A', '+', '\'', '?', '~', '\n'};
  // A fixed seed gives the same 20000 inputs on every run, and the unsigned arithmetic wraps
  // without undefined behaviour.
  uint32_t seed = 7;
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  // One of these is '?', which is also the release character in two rounds of three, so both
  // searches must agree on that overlap as well.
  const DelimiterEntry terminators[] = {
      terminatorChar('\''), terminatorChar('~'), terminatorChar('?'), {'X', 5, 0}};
  for (int round = 0; round < 20000; ++round) {
    std::string data;
    const size_t size = next() % 100;
    // Runs of one byte stretch the distance to the first terminator.
    const char filler = alphabet[(next() >> 8) % sizeof alphabet];
    // Draws from the alphabet break up the run of filler, so terminators and release characters
    // turn up at varying distances.
    for (size_t i = 0; i < size; ++i) {
      data += next() % 4 == 0 ? alphabet[(next() >> 8) % sizeof alphabet] : filler;
    }
    // As in a window: readable blanks behind the data.
    const std::string held = data + std::string(kViewReadSlack, ' ');
    // The pointer reaches into held, but the calls below pass the size of data: the blanks may be
    // read, not measured.
    const auto* bytes = reinterpret_cast<const uint8_t*>(held.data());
    const DelimiterEntry& terminator = terminators[round % 4];
    const uint8_t release = round % 3 == 0 ? 0 : '?';
    // In every fifth round the data fills its window exactly, so the result for a full window
    // without a terminator is compared too. The cycles of 4, 3 and 5 share no factor, so 60 rounds
    // meet each combination of terminator, release and capacity.
    const long capacity = round % 5 == 0 ? static_cast<long>(size) : 2000;
    EXPECT_EQ(
        peekWindowSegmentLength(bytes, static_cast<long>(size), terminator, capacity, release),
        peekSegmentLength(bytes, static_cast<long>(size), terminator, capacity, release))
        << "data [" << data << "] terminator " << terminator.code << " release " << int(release);
  }
}

}  // namespace
}  // namespace velmora
