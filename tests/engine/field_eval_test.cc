/*
 * Checks what a setting, given as a kind and its bytes, yields when evaluated on a segment. In the
 * table tests each case goes through evaluate(), which loads the input into a window, takes a view
 * of it as the subject, calls evaluateSpec and flattens the optional value into an Outcome. The
 * last test builds its views by hand instead and compares two ways to the same value: the quick
 * one from the element index and the full evaluation. It draws its segments from a fixed seed, so
 * a failure repeats on the next run.
 */
#include "engine/field_eval.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/console.h"
#include "engine/input_window.h"
#include "support/bytes.h"
#include "template/value_spec.h"

namespace velmora {
namespace {

// A flat copy of the evaluation's answer that a test can compare after the window and the context
// are gone. The defaults equal a plain "not evaluated", and text stays empty unless the result is
// a text.
struct Outcome {
  int result = 0;     // 1 evaluated, 0 the subject lacks what the setting needs
  uint8_t kind = 0;   // the result kind, or the setting's own kind on 0
  std::string text;   // a text result
  uint8_t byte0 = 0;  // the first byte of the result (of the setting's bytes on 0)
};

// Evaluates a setting on `input` loaded into a window; `subjectSize` below 0 takes the whole
// unread window as the subject, as the walker does for header delimiters, otherwise the
// subject is that many bytes, as the writer gives a segment.
Outcome evaluate(const std::string& input, uint8_t kind, const std::string& spec, size_t cap = 1000,
                 long subjectSize = -1, size_t capacity = kWindowSize,
                 TemplateKind templateKind = TemplateKind::kMarkup) {
  StringSource source(input);
  InputWindow window(source, capacity);
  // The window has to be filled before the view is taken, because the view is built from the
  // window's current position and its count of remaining bytes.
  window.refillWindow();
  const SegmentView subject =
      window.view(window.current, subjectSize >= 0 ? subjectSize : window.remaining);
  StringConsole console;
  EvaluationContext context(templateKind, console);
  // An empty optional is the only sign that the subject lacks what the setting needs; it is
  // different from an evaluated value with an empty text.
  std::optional<Value> value = evaluateSpec(kind, reinterpret_cast<const uint8_t*>(spec.data()),
                                            spec.size(), subject, context, cap);
  Outcome out;
  out.result = value ? 1 : 0;
  out.kind = value ? value->kind : kind;
  if (value && value->kind == kKindText) {
    // The text comes as a pointer and a size, so it is copied here, before the locals it was
    // evaluated from end with this function.
    out.text.assign(value->text, value->size);
    out.byte0 = value->size > 0 ? static_cast<uint8_t>(value->text[0]) : 0;
  } else {
    // Without a value the setting's first byte is reported: numbers(4, 1) on "ISA" gives result 0
    // and byte0 4. An empty setting has no first byte, hence the 0.
    out.byte0 = value ? value->byte : static_cast<uint8_t>(spec.empty() ? 0 : spec[0]);
  }
  return out;
}

// Covers the kinds that give a text. Missing things differ by kind: a missing element or component
// is evaluated to an empty text with result 1, while a position past the subject or an absent
// keyword gives result 0.
TEST(FieldEvaluation, TextResults) {
  struct Case {
    const char* name;
    std::string input;
    uint8_t kind;
    std::string spec;
    size_t cap;
    int result;
    std::string text;
  };
  // Element 0 is the tag SVC, so element 1 is HC:471 and element 2 is 100. Components count from 0
  // too: in element 1, component 0 is HC and component 1 is 471.
  const std::string svc = "SVC*HC:471*100\n";
  // Positions are an offset from 0 and a length that must fit: in the 6 bytes of "ISA*00", offset
  // 4 with length 2 ends at 6 and is taken, while length 5 would end at 9 and is refused. The "at"
  // kind counts from 1, so 4 is the star and 7 is past the end. Its position 0 is written as
  // std::string(1, 0), since a literal "\0" would convert to an empty string.
  const Case cases[] = {
      {"position", "ISA*00", kKindPosition, numbers(0, 3), 1000, 1, "ISA"},
      {"position past the subject", "ISA*00", kKindPosition, numbers(4, 5), 1000, 0, ""},
      {"position up to the end", "ISA*00", kKindPosition, numbers(4, 2), 1000, 1, "00"},
      {"position skips leading and trims trailing spaces", "AB  XY  ", kKindPosition, numbers(2, 6),
       1000, 1, "XY"},
      {"position over spaces only", "AB    ", kKindPosition, numbers(2, 4), 1000, 1, " "},
      {"position of length 0", "ISA*00", kKindPosition, numbers(5, 0), 1000, 1, ""},
      {"element", svc, kKindElement, "\x01", 1000, 1, "HC:471"},
      {"last element loses the line feed", svc, kKindElement, "\x02", 1000, 1, "100"},
      {"missing element", svc, kKindElement, "\x05", 1000, 1, ""},
      {"element cut to cap", svc, kKindElement, "\x01", 2, 1, "HC"},
      {"component", svc, kKindComponent, numbers(1, 1), 1000, 1, "471"},
      {"component 0", svc, kKindComponent, numbers(1, 0), 1000, 1, "HC"},
      {"missing component", svc, kKindComponent, numbers(1, 4), 1000, 1, ""},
      {"at position", "ISA*00", kKindAt, "\x04", 1, 1, "*"},
      {"at the last position", "ISA*00", kKindAt, "\x06", 1, 1, "0"},
      {"at a position past the subject", "ISA*00", kKindAt, "\x07", 1, 0, ""},
      {"at position 0 reads before the subject: a space", "ISA*00", kKindAt, std::string(1, 0), 1,
       1, " "},
      {"literal loses trailing spaces", "", kKindText, "ABC   ", 1000, 1, "ABC"},
      {"literal cut to cap", "", kKindText, "ABC   ", 2, 1, "AB"},
      {"literal of spaces keeps one", "", kKindText, "   ", 1000, 1, " "},
      {"empty literal", "", kKindText, "", 1000, 1, ""},
      {"keyword", "HDR BGM=ORDER1,X=2\n", kKindKeyword, "BGM", 1000, 1, "ORDER1"},
      {"keyword in any case of the data", "HDR bgm=ORDER1\n", kKindKeyword, "BGM", 1000, 1,
       "ORDER1"},
      {"absent keyword", "HDR BGM=ORDER1\n", kKindKeyword, "QTY", 1000, 0, ""},
      {"keyword beyond the first segment", "HDR A=1\nQTY=5\n", kKindKeyword, "QTY", 1000, 0, ""},
      {"keyword without a whole segment", "HDR BGM=ORDER1", kKindKeyword, "BGM", 1000, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome out = evaluate(c.input, c.kind, c.spec, c.cap);
    EXPECT_EQ(out.result, c.result);
    // A case expecting result 0 has no text to compare, so its kind and text are left unchecked.
    if (c.result == 1) {
      EXPECT_EQ(out.kind, kKindText);
      EXPECT_EQ(out.text, c.text);
    }
  }
}

// Covers the kinds that give a single character or a length. An absent keyword counts as
// evaluated: the result is 1, but the kind stays that of the setting, which is how a caller can
// tell it from a character found.
TEST(FieldEvaluation, CharacterAndLengthResults) {
  struct Case {
    const char* name;
    std::string input;
    uint8_t kind;
    std::string spec;
    int result;
    uint8_t resultKind;
    uint8_t byte0;
  };
  // With distance 2, "ISA" in "ISA*00:" ends at offset 3 and the byte at 3 + 2 = 5 is '0'. A
  // counted length is kept in one byte, so 300 becomes 300 - 256 = 44. Only its offset has to lie
  // within the subject: on "ISA" offset 3 gives 0, offset 4 gives no value. The lead character is
  // the one right behind the number that starts an element, '~' in "100~", and 0 when nothing
  // follows.
  const Case cases[] = {
      {"character", "", kKindChar, "~", 1, kKindChar, '~'},
      {"character code", "", kKindCode, "\x7e", 1, kKindChar, '~'},
      {"fixed length stays", "", kKindFixed, "\x50", 1, kKindFixed, 80},
      {"unknown kind stays", "", 'Q', "\x05", 1, 'Q', 5},
      {"after keyword", "ISA*00", kKindAfter, keyword(0, "ISA"), 1, kKindChar, '*'},
      {"after keyword with distance", "ISA*00:", kKindAfter, keyword(2, "ISA"), 1, kKindChar, '0'},
      {"before keyword", "ISA*00", kKindBefore, keyword(0, "00"), 1, kKindChar, '*'},
      {"absent keyword leaves the setting", "ISA*00", kKindAfter, keyword(0, "GS"), 1, kKindAfter,
       0},
      {"keyword is case-sensitive", "ISA*00", kKindAfter, keyword(0, "isa"), 1, kKindAfter, 0},
      {"before a keyword at the front: a space", "ISA*00", kKindBefore, keyword(0, "ISA"), 1,
       kKindChar, ' '},
      {"far after a keyword: a space", "ISA*00", kKindAfter, keyword(250, "ISA"), 1, kKindChar,
       ' '},
      {"counted length", "080ISA", kKindCounted, numbers(0, 3), 1, kKindFixed, 80},
      {"counted length modulo 256", "300", kKindCounted, numbers(0, 3), 1, kKindFixed, 44},
      {"counted length at an offset", "ISA 12*", kKindCounted, numbers(3, 4), 1, kKindFixed, 12},
      {"counted length without digits", "ISA", kKindCounted, numbers(0, 3), 1, kKindFixed, 0},
      {"counted length at the very end", "ISA", kKindCounted, numbers(3, 3), 1, kKindFixed, 0},
      {"counted length past the subject", "ISA", kKindCounted, numbers(4, 1), 0, kKindCounted, 4},
      {"lead character", "ISA*100~*X", kKindLead, "\x01", 1, kKindChar, '~'},
      {"lead character after a decimal number", "ISA*-1.5E3:*X", kKindLead, "\x01", 1, kKindChar,
       ':'},
      {"exponent without digits is no part of the number", "ISA*1e*X", kKindLead, "\x01", 1,
       kKindChar, 'e'},
      {"lead character without a number", "ISA*ABC", kKindLead, "\x01", 1, kKindChar, 'A'},
      {"lead character of a number alone", "ISA*100", kKindLead, "\x01", 1, kKindChar, 0},
      {"lead character of an empty element", "ISA**X", kKindLead, "\x01", 1, kKindChar, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome out = evaluate(c.input, c.kind, c.spec);
    EXPECT_EQ(out.result, c.result);
    // The kind is compared for result 0 as well, because evaluate() then reports the setting's own
    // kind.
    EXPECT_EQ(out.kind, c.resultKind);
    EXPECT_EQ(out.byte0, c.byte0);
  }
}

TEST(FieldEvaluation, NothingOutsideTheSubjectIsRead) {
  // The window holds two segments; the subject is the first one only.
  const std::string input = "SEG*AB\n1234567*CD\n";
  // The length of "SEG*AB\n", line feed included; the second segment starts at this offset.
  const long first = 7;
  struct Case {
    const char* name;
    uint8_t kind;
    std::string spec;
    int result;
    std::string text;
  };
  // Each row would come out differently if the whole window were read: offset 4 with length 4
  // needs 8 bytes where the subject has 7, and counting on past the line feed would find CD as
  // element 2.
  const Case cases[] = {
      {"text from a position runs to the subject's end", kKindAt, "\x05", 1, "AB\n"},
      {"position reaching past the subject", kKindPosition, numbers(4, 4), 0, ""},
      {"element counting stops at the subject", kKindElement, "\x02", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome out = evaluate(input, c.kind, c.spec, 1000, first);
    EXPECT_EQ(out.result, c.result);
    if (c.result == 1) {
      EXPECT_EQ(out.text, c.text);
    }
  }
  // Only the 2 bytes "12" belong to the subject. Reading all five digits would give 12345 modulo
  // 256, which is 57.
  Outcome counted = evaluate("12345", kKindCounted, numbers(0, 5), 1000, 2);
  EXPECT_EQ(counted.byte0, 12);
  // The keyword ends exactly where the subject does. The X behind it is in the window but not in
  // the subject, so the answer is a space.
  Outcome after = evaluate("SEG*AB\nX", kKindAfter, keyword(0, "AB\n"), 1000, first);
  EXPECT_EQ(after.kind, kKindChar);
  EXPECT_EQ(after.byte0, ' ');
}

TEST(FieldEvaluation, OverlongSegmentIsReadUpToTheWindowEnd) {
  // A full window without a terminator: the keyword look-up covers the whole buffer.
  const std::string input = "HDR A=1 BGM=XY12";
  // The capacity equals the 16 bytes of input, so the line feed never gets into the window. In a
  // window with room left, a keyword in a segment without its terminator is not found; here the
  // window is full and it is.
  Outcome out = evaluate(input + "\nrest", kKindKeyword, "BGM", 1000, -1, input.size());
  EXPECT_EQ(out.result, 1);
  EXPECT_EQ(out.text, "XY12");
  // The subject claims more bytes than the window holds. Position 16 is the last byte loaded, the
  // 2 of XY12, and the text must end there rather than run on to the claimed size.
  Outcome past =
      evaluate(input, kKindAt, "\x10", 1000, static_cast<long>(kWindowSize) + 1, input.size());
  EXPECT_EQ(past.text, "2");
}

TEST(FieldEvaluation, KeywordQuotingFollowsTheTemplateKind) {
  const std::string input = "HDR NAME=\"A B\",X=1\n";
  // For a markup template the quotes enclose the value and are dropped. For a line template the
  // opening quote stays in the text, and only the closing one is missing.
  EXPECT_EQ(
      evaluate(input, kKindKeyword, "NAME", 1000, -1, kWindowSize, TemplateKind::kMarkup).text,
      "A B");
  EXPECT_EQ(evaluate(input, kKindKeyword, "NAME", 1000, -1, kWindowSize, TemplateKind::kLine).text,
            "\"A B");
}

TEST(FieldEvaluation, LongElementsStayWithinTheirBuffers) {
  const std::string longElement(1500, 'a');
  // The element has 1500 characters and the cap is 1000, so the text is cut, not refused.
  Outcome element = evaluate("X*" + longElement + "\n", kKindElement, "\x01");
  EXPECT_EQ(element.text, std::string(1000, 'a'));
  // Components are taken from the first 999 characters of the element.
  Outcome component = evaluate("X*" + longElement + ":B\n", kKindComponent, numbers(1, 1));
  // The separator stands behind 1500 characters, beyond the part that is searched, so component 1
  // counts as missing: evaluated, but empty.
  EXPECT_EQ(component.result, 1);
  EXPECT_EQ(component.text, "");
  // 997 letters, the separator and B make 999 characters, so B is the last one still within reach.
  Outcome near = evaluate("X*" + std::string(997, 'a') + ":B\n", kKindComponent, numbers(1, 1));
  EXPECT_EQ(near.text, "B");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The values taken straight from the element index are the ones a full evaluation gives:
// random segments of delimiters, blanks, control bytes and letters, every element and
// component asked for, under terminators written as a character, as a code and as a line feed.
TEST(FieldEvaluation, PlainValuesAreTheEvaluatedOnes) {
  const ActiveDelimiters layouts[] = {
      kDefaultDelimiters,
      {{'\'', '+', 0}, {'\'', ':', 0}, {'\'', '\'', 0}},
      {{'\'', '*', 0}, {'\'', '>', 0}, {'X', '~', 0}},
  };
  const char alphabet[] = {'A', 'b', ' ', '*', '+', ':', '>', '\'', '~', '\n', '\r', '\t', '?'};
  // Bytes that XML takes as they are, for segments the index finds clean.
  const char cleanAlphabet[] = {'A', 'b', ' ', '*', '+', ':', '\'', '~', '?'};
  // Counts the comparisons made on clean segments, so that the end of the test can tell whether
  // that branch ran often enough.
  size_t cleanValues = 0;
  uint32_t seed = 12345;
  // The unsigned 32-bit product wraps by definition, so the sequence is the same on every
  // platform. Characters are picked from the value shifted right by 8, as the low bits of such a
  // generator repeat after short periods.
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  StringConsole console;
  // Two contexts, so that nothing the quick one keeps about a segment can help the full evaluation
  // it is measured against.
  EvaluationContext quick(TemplateKind::kLine, console);
  EvaluationContext full(TemplateKind::kLine, console);
  uint64_t serial = 0;
  // The special rounds come every 3, 4, 7 and 11 rounds. These numbers share no factor, so all
  // their combinations occur within 3 * 4 * 7 * 11 = 924 rounds, and 3000 rounds go through them
  // three times.
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    const size_t size = next() % 40;
    // These rounds are odd, and odd rounds have no release character, so a '?' in a clean segment
    // is plain data.
    const bool clean = round % 4 == 1;
    for (size_t i = 0; i < size; ++i) {
      bytes += clean ? cleanAlphabet[(next() >> 8) % sizeof cleanAlphabet]
                     : alphabet[(next() >> 8) % sizeof alphabet];
    }
    if (round % 7 == 0) bytes += std::string(1200, 'z') + "  ";  // past the cap of a value
    // More separators than element and component numbers reach.
    const ActiveDelimiters& layout = layouts[round % 3];
    // The 300 element separators added here go past 255, the highest number one byte can ask for,
    // so elements 254 and 255 exist in these rounds. The 300 component separators then do the same
    // within the last element.
    if (round % 11 == 0) {
      for (int i = 0; i < 300; ++i) {
        bytes += i % 3 == 0 ? static_cast<char>(layout.componentSeparator.code) : 'q';
        bytes += static_cast<char>(layout.elementSeparator.code);
      }
      for (int i = 0; i < 300; ++i) bytes += static_cast<char>(layout.componentSeparator.code);
    }
    // A numbered view lies in a window, which keeps readable blanks behind its data.
    const std::string held = bytes + std::string(kViewReadSlack, ' ');
    // The view points into held, which lives for one round only. Its size is that of bytes, so the
    // blanks behind are readable but no part of the segment.
    SegmentView numbered;
    numbered.data = reinterpret_cast<const uint8_t*>(held.data());
    numbered.size = static_cast<long>(bytes.size());
    numbered.delimiters = layouts[round % 3];
    numbered.releaseCharacter = round % 2 == 0 ? '?' : 0;
    // Starts at 1 and grows every round, so no two segments share a serial and 0 stays free for
    // the view without one.
    numbered.serial = ++serial;
    // Copied once all other fields are set, so the two views differ in the serial alone.
    SegmentView unnumbered = numbered;
    unnumbered.serial = 0;
    const uint8_t elements[] = {0, 1, 2, 3, 4, 5, 6, 7, 254, 255};
    const uint8_t components[] = {0, 1, 2, 3, 255};
    // Every element, released or not, is cut the same from the index as by a scan of its own.
    for (uint8_t n : elements) {
      for (bool resolve : {false, true}) {
        const uint8_t separator = numbered.delimiters.elementSeparator.code;
        const TextView indexed = quick.element(numbered, separator, n, resolve);
        const std::string fromIndex(indexed.data, indexed.size);
        const TextView scanned = full.element(unnumbered, separator, n, resolve);
        EXPECT_EQ(fromIndex, std::string(scanned.data, scanned.size))
            << "segment [" << bytes << "] element " << int(n) << " resolved " << resolve;
      }
    }
    for (uint8_t n : elements) {
      for (uint8_t m : components) {
        const uint8_t spec[] = {n, m};
        TextView value;
        // Here m is 0 for the whole element and one more than the component number otherwise: m =
        // 1 asks for component 0, m = 255 for component 254.
        const bool element = m == 0;
        const bool taken = element ? quick.plainElementValue(numbered, n, value)
                                   : quick.plainComponentValue(numbered, n, m - 1, value);
        // A release character in the segment always takes the general way.
        if (bytes.find('?') != std::string::npos && numbered.releaseCharacter == '?') {
          EXPECT_FALSE(taken);
        }
        // The quick way may decline a segment, leaving nothing to compare; only a value it does
        // deliver has to be right.
        if (!taken) continue;
        const uint8_t componentSpec[] = {n, static_cast<uint8_t>(m - 1)};
        std::optional<Value> expected =
            element
                ? evaluateSpec(kKindElement, spec, 1, unnumbered, full, kValueTextLimit)
                : evaluateSpec(kKindComponent, componentSpec, 2, unnumbered, full, kValueTextLimit);
        // Stops the test before the value is dereferenced below, should the full evaluation give
        // none.
        ASSERT_TRUE(expected && expected->kind == kKindText);
        EXPECT_EQ(std::string(value.data, value.size), std::string(expected->text, expected->size))
            << "segment [" << bytes << "] element " << int(n) << " component " << int(m) - 1;
        // The shorter way for a segment without bytes to escape gives the same.
        if (quick.indexSegment(numbered) == EvaluationContext::Indexed::kClean) {
          const TextView lean =
              element ? quick.cleanElement(numbered, n) : quick.cleanComponent(numbered, n, m - 1);
          EXPECT_EQ(std::string(lean.data, lean.size), std::string(value.data, value.size))
              << "clean segment [" << bytes << "] element " << int(n) << " component "
              << int(m) - 1;
          ++cleanValues;
        }
      }
    }
  }
  // Without this bound the test would also pass if no segment were ever found clean and the
  // shorter way were never compared.
  EXPECT_GT(cleanValues, 1000u);
}

}  // namespace
}  // namespace velmora
