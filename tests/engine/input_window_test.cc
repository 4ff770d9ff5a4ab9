/*
 * Checks a fixed-size buffer over a byte source and the measuring of segments at its front.
 * Refilling moves the unread bytes to the start, reads behind them and returns how many are held;
 * measuring then returns a segment's length, 0 when more data is needed, or capacity plus one when
 * a full window holds no whole segment. Peeking leaves the position alone, consuming moves past
 * the segment. The tests share the window's current and remaining fields, and a walk repeats peek,
 * refill on 0, and consume.
 */
#include "engine/input_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bytes.h"

namespace velmora {
namespace {

std::string unread(const InputWindow& window) {
  return std::string(reinterpret_cast<const char*>(window.current),
                     static_cast<size_t>(window.remaining));
}

// Takes the whole buffer, whatever current and remaining say, so the blanks behind the data can be
// compared too.
std::string bufferText(const InputWindow& window) {
  return std::string(reinterpret_cast<const char*>(window.dataBegin()), window.capacity());
}

TEST(RefillWindow, EmptyInputEndsAtOnce) {
  StringSource source("");
  InputWindow window(source);
  EXPECT_EQ(window.refillWindow(), 0);
  EXPECT_EQ(window.remaining, 0);
  EXPECT_TRUE(window.endOfInput);
}

TEST(RefillWindow, FullWindowReadsNothing) {
  StringSource source(std::string(2000, 'x') + "tail");
  InputWindow window(source);
  ASSERT_EQ(window.refillWindow(), 2000);
  EXPECT_EQ(window.refillWindow(), 2000);
  EXPECT_FALSE(window.endOfInput);
  EXPECT_EQ(unread(window), std::string(2000, 'x'));
}

TEST(RefillWindow, TailBehindNewDataIsSpaces) {
  // The first fill leaves non-blank bytes all over the buffer; the second must blank them.
  StringSource source(std::string(2000, 'x') + std::string(300, 'y'));
  InputWindow window(source);
  ASSERT_EQ(window.refillWindow(), 2000);
  // No line feed in a full window: consuming drops all 2000 bytes and returns 0, which empties the
  // window so that the next refill has room for the 300 bytes left.
  ASSERT_EQ(window.segmentLength(window.current, window.remaining, SegmentMode::kConsume), 0);
  ASSERT_EQ(window.remaining, 0);
  EXPECT_EQ(window.refillWindow(), 300);
  EXPECT_EQ(bufferText(window), std::string(300, 'y') + std::string(1700, ' '));
}

TEST(RefillWindow, PartialReadsKeepGoingUntilOneDeliversNothing) {
  StringSource source("AB*1\nCD", 3);
  InputWindow window(source, 13);
  EXPECT_EQ(window.refillWindow(), 3);
  EXPECT_FALSE(window.endOfInput);
  // Here 0 means wait: 3 of 13 bytes are held, so the window is not full and consuming keeps "AB*"
  // for the next read to extend.
  ASSERT_EQ(window.segmentLength(window.current, window.remaining, SegmentMode::kConsume), 0);
  EXPECT_EQ(window.refillWindow(), 6);
  ASSERT_EQ(window.segmentLength(window.current, window.remaining, SegmentMode::kConsume), 5);
  EXPECT_EQ(unread(window), "C");
  // The unread rest moves to the front before more is read behind it.
  EXPECT_EQ(window.refillWindow(), 2);
  EXPECT_EQ(window.current, window.dataBegin());
  EXPECT_EQ(unread(window), "CD");
  EXPECT_FALSE(window.endOfInput);
  // The read that delivers nothing sets endOfInput, yet the result still counts the 2 bytes held.
  // A positive result therefore does not prove that new data came.
  EXPECT_EQ(window.refillWindow(), 2);
  EXPECT_TRUE(window.endOfInput);
  EXPECT_EQ(unread(window), "CD");
}

TEST(SegmentLength, Cases) {
  struct Case {
    const char* name;
    size_t capacity;
    std::string input;
    DelimiterEntry terminator;
    SegmentMode mode;
    // The value returned for the given mode, with unreadAfter showing what it left. A result of 0
    // is ambiguous when consuming: with 1999 bytes nothing moves, with 2000 the full window is
    // dropped, and only the unread text tells them apart.
    long expected;
    std::string unreadAfter;
  };
  const DelimiterEntry lineFeed = kDefaultDelimiters.segmentTerminator;
  const std::string noLineFeed1999(1999, 'a');
  const std::string noLineFeed2000(2000, 'a');
  const std::string bytes200(200, 'b');
  const Case cases[] = {
      {"peek", 2000, "ISA*00*ZZ\nGS*1", lineFeed, SegmentMode::kPeek, 10, "ISA*00*ZZ\nGS*1"},
      {"consume", 2000, "ISA*00*ZZ\nGS*1", lineFeed, SegmentMode::kConsume, 10, "GS*1"},
      {"no terminator yet, peek", 2000, noLineFeed1999, lineFeed, SegmentMode::kPeek, 0,
       noLineFeed1999},
      {"no terminator yet, consume", 2000, noLineFeed1999, lineFeed, SegmentMode::kConsume, 0,
       noLineFeed1999},
      {"full window without terminator, peek", 2000, noLineFeed2000, lineFeed, SegmentMode::kPeek,
       2001, noLineFeed2000},
      {"full window without terminator, consume drops it", 2000, noLineFeed2000, lineFeed,
       SegmentMode::kConsume, 0, ""},
      {"segment as long as the window", 7, "ABCDEF\nG", lineFeed, SegmentMode::kConsume, 7, ""},
      {"printable terminator", 2000, "N1*AB~N2", terminatorChar('~'), SegmentMode::kConsume, 6,
       "N2"},
      {"fixed length, too few bytes", 2000, std::string(79, 'b'), fixedLength(80),
       SegmentMode::kPeek, 0, std::string(79, 'b')},
      {"fixed length, peek", 2000, bytes200, fixedLength(80), SegmentMode::kPeek, 80, bytes200},
      {"fixed length, consume", 2000, bytes200, fixedLength(80), SegmentMode::kConsume, 80,
       std::string(120, 'b')},
      {"fixed length 0 counts as 1", 2000, "abc", fixedLength(0), SegmentMode::kConsume, 1, "bc"},
      {"negative fixed length counts as 1", 2000, "abc", fixedLength(-3), SegmentMode::kConsume, 1,
       "bc"},
      {"fixed length beyond a full window, peek", 7, "abcdefghij", fixedLength(10),
       SegmentMode::kPeek, 8, "abcdefg"},
      {"fixed length beyond a full window, consume drops it", 7, "abcdefghij", fixedLength(10),
       SegmentMode::kConsume, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringSource source(c.input);
    InputWindow window(source, c.capacity);
    window.delimiters.segmentTerminator = c.terminator;
    window.refillWindow();
    EXPECT_EQ(window.segmentLength(window.current, window.remaining, c.mode), c.expected);
    EXPECT_EQ(unread(window), c.unreadAfter);
  }
}

TEST(SegmentLength, PeekBehindTheFrontLeavesTheWindowAlone) {
  StringSource source("A\nBC\nD");
  InputWindow window(source);
  window.refillWindow();
  // The third byte starts "BC\n", so the length is 3, counted from the pointer passed in and not
  // from current.
  EXPECT_EQ(window.segmentLength(window.current + 2, window.remaining - 2, SegmentMode::kPeek), 3);
  EXPECT_EQ(unread(window), "A\nBC\nD");
}

// Cuts the whole input the way the walker does: peek, refill when more is needed, consume.
std::vector<std::string> cutSegments(const std::string& input, size_t capacity, size_t chunk,
                                     DelimiterEntry terminator) {
  StringSource source(input, chunk);
  InputWindow window(source, capacity);
  window.delimiters.segmentTerminator = terminator;
  std::vector<std::string> segments;
  // The bound ends a walk that stops making progress, which would otherwise hang the test.
  for (int guard = 0; guard < 10000; ++guard) {
    long length = window.segmentLength(window.current, window.remaining, SegmentMode::kPeek);
    if (length == 0) {
      // The end is tested before refilling, since a refill at the end still returns a positive
      // count while an unterminated rest is held.
      if (window.endOfInput || window.refillWindow() <= 0) break;
      continue;
    }
    // The overlong signal is one more than the capacity, so it must not be used as a byte count:
    // copying that many would read past the window.
    if (length > static_cast<long>(capacity)) {
      segments.push_back("<too long>");
    } else {
      segments.emplace_back(reinterpret_cast<const char*>(window.current),
                            static_cast<size_t>(length));
    }
    // Consuming comes after the copy because it moves current. For an overlong segment it drops
    // the full window, so the next peek starts behind it.
    window.segmentLength(window.current, window.remaining, SegmentMode::kConsume);
  }
  segments.push_back("rest:" + unread(window));
  return segments;
}

TEST(SegmentLength, SmallWindowsCutTheSameSegments) {
  struct Case {
    const char* name;
    std::string input;
    DelimiterEntry terminator;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"terminated segments",
       "A*1\nBC*2\n\nABCDEF\nEF*GH\nZ*9",
       kDefaultDelimiters.segmentTerminator,
       {"A*1\n", "BC*2\n", "\n", "ABCDEF\n", "EF*GH\n", "rest:Z*9"}},
      {"fixed length", "AAAABBBBCCCCDD", fixedLength(4), {"AAAA", "BBBB", "CCCC", "rest:DD"}},
  };
  for (const Case& c : cases) {
    // A window of 7 just fits "ABCDEF\n", the longest segment here, and chunks of 1 and 3 bytes
    // spread segments over several refills.
    for (size_t capacity : {7, 13, 2000}) {
      for (size_t chunk : {1, 3, 0}) {
        SCOPED_TRACE(std::string(c.name) + " capacity " + std::to_string(capacity) + " chunk " +
                     std::to_string(chunk));
        EXPECT_EQ(cutSegments(c.input, capacity, chunk, c.terminator), c.expected);
      }
    }
  }
}

TEST(SegmentLength, OverlongSegmentIsDroppedAndTheWalkEnds) {
  // Ten bytes without a line feed do not fit a window of 7: the window's worth is dropped and
  // cutting goes on behind it.
  std::vector<std::string> expected = {"A\n", "<too long>", "IJ\n", "B\n", "rest:"};
  // After "A\n" is consumed the window refills to "BCDEFGH", 7 bytes without a line feed, so the
  // peek gives 8 and all 7 go. What follows, "IJ\n", is then cut as a segment of its own.
  EXPECT_EQ(cutSegments("A\nBCDEFGHIJ\nB\n", 7, 0, kDefaultDelimiters.segmentTerminator), expected);
  std::vector<std::string> fixed = {"<too long>", "<too long>", "rest:ab"};
  // A length of 10 can never fit 7 bytes, so 14 bytes go in two drops and "ab" stays as too few.
  EXPECT_EQ(cutSegments(std::string(14, 'x') + "ab", 7, 0, fixedLength(10)), fixed);
}

}  // namespace
}  // namespace velmora
