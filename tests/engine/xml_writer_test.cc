#include "engine/xml_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "base/console.h"
#include "engine/input_window.h"
#include "template/value_spec.h"

namespace velmora {
namespace {

FieldRule rule(const std::string& name, uint8_t kind, const std::string& spec,
               FieldRules attributes = {}) {
  FieldRule r;
  r.name = name;
  r.kind = kind;
  r.bytes = spec;
  r.attributeRules = std::move(attributes);
  return r;
}
FieldRule text(const std::string& name, const std::string& value, FieldRules attributes = {}) {
  return rule(name, kKindText, value, std::move(attributes));
}
FieldRule element(const std::string& name, int n, FieldRules attributes = {}) {
  return rule(name, kKindElement, std::string(1, char(n)), std::move(attributes));
}
FieldRule groupOpen(const std::string& name, FieldRules attributes = {}) {
  return rule(name, kKindGroup, "GG", std::move(attributes));
}
FieldRule groupClose(const std::string& name) { return rule(name, kKindGroup, "gg"); }

// A record rule with a wrapper named `tag` and the field rules `rules`, which must outlive it.
RecordProgram wrappedRecord(const std::string& tag, const FieldRules& rules) {
  RecordProgram record;
  record.hasWrapper = true;
  record.wrapperStart = Fragment("<" + tag);
  record.wrapperLine = Fragment("<" + tag + ">\n");
  record.wrapperEnd = Fragment("</" + tag + ">\n");
  record.elements = compileFields(rules, /*asAttributes=*/false);
  return record;
}

// A window holding `input`, a writer over a string sink, and the segment at the front.
class WriterTest : public ::testing::Test {
 protected:
  void load(const std::string& input, size_t capacity = kWindowSize) {
    source_ = std::make_unique<StringSource>(input);
    window_ = std::make_unique<InputWindow>(*source_, capacity);
    window_->refillWindow();
  }
  // A fresh writer, sink and window for the next case.
  void restart(const std::string& input) {
    writer_.reset();
    sink_.text.clear();
    load(input);
  }
  XmlWriter& writer(bool omitEmpty = false) {
    if (!writer_) {
      writer_ = std::make_unique<XmlWriter>(sink_, TemplateKind::kMarkup, console_, omitEmpty);
    }
    return *writer_;
  }
  SegmentView segment() {
    return window_->view(
        window_->current,
        window_->segmentLength(window_->current, window_->remaining, SegmentMode::kPeek));
  }
  std::string write(const FieldRules& rules, bool omitEmpty = false) {
    writer(omitEmpty).writeFields(segment(), rules, false);
    writer_->flush();
    return sink_.text;
  }

  StringSink sink_;
  StringConsole console_;
  std::unique_ptr<StringSource> source_;
  std::unique_ptr<InputWindow> window_;
  std::unique_ptr<XmlWriter> writer_;
};

TEST_F(WriterTest, ElementValuesAreEscaped) {
  struct Case {
    const char* name;
    std::string value;
    std::string line;
  };
  const Case cases[] = {
      {"ampersand", "Nut & washer", "<Item>Nut &amp; washer</Item>\n"},
      {"angle brackets", "check <urgent>", "<Item>check &lt;urgent&gt;</Item>\n"},
      {"tab", "a\tb", "<Item>a&#9;b</Item>\n"},
      {"quotes stay in content", "5\" 'x'", "<Item>5\" 'x'</Item>\n"},
      {"nothing to replace", "plain", "<Item>plain</Item>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart("X\n");
    EXPECT_EQ(write({text("Item", c.value)}), c.line);
  }
}

// A segment with nothing to escape has its values copied as they are; a value of another
// kind in the same record, and an attribute of one, is still escaped.
TEST_F(WriterTest, OnlyValuesTakenFromACleanSegmentGoUnescaped) {
  restart("N1*ACME*7\n");
  // The segment without its terminator, a line feed, so that every byte of it is plain.
  const SegmentView clean = window_->view(window_->current, 9);
  writer().writeFields(clean,
                       {element("Name", 1), text("Note", "a & b"),
                        element("Id", 2, {text("By", "\"x\"")}), element("Name", 1)},
                       false);
  writer_->flush();
  EXPECT_EQ(sink_.text,
            "<Name>ACME</Name>\n<Note>a &amp; b</Note>\n<Id By=\"&quot;x&quot;\">7</Id>\n"
            "<Name>ACME</Name>\n");
}

// What becomes of each byte: in element content and in attribute values, a parser must read
// back what the value held.
TEST_F(WriterTest, EveryByteOfAValueReadsBackAsItWas) {
  struct Case {
    const char* name;
    std::string value;
    std::string content;    // between the element's tags
    std::string attribute;  // between the attribute's quotes
    size_t leftOut;         // control bytes left out
  };
  const Case cases[] = {
      {"carriage return", "a\rb", "a&#13;b", "a&#13;b", 0},
      {"line feed", "a\nb", "a\nb", "a&#10;b", 0},
      {"tab", "a\tb", "a&#9;b", "a&#9;b", 0},
      {"quote and apostrophe", "\"'", "\"'", "&quot;'", 0},
      {"end of a CDATA section", "]]>", "]]&gt;", "]]&gt;", 0},
      {"control bytes XML cannot hold",
       "a\x01"
       "b\x0B\x0C\x1F"
       "c\x7F",
       "abc\x7F", "abc\x7F", 4},
      {"UTF-8 sequences pass", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 0},
      {"a byte of its own", "caf\xE9", "caf&#xE9;", "caf&#xE9;", 0},
      {"a sequence cut short", "a\xC3", "a&#xC3;", "a&#xC3;", 0},
      {"an overlong form", "\xC0\xAF", "&#xC0;&#xAF;", "&#xC0;&#xAF;", 0},
      {"a surrogate", "\xED\xA0\x80", "&#xED;&#xA0;&#x80;", "&#xED;&#xA0;&#x80;", 0},
      {"a non-character", "\xEF\xBF\xBE", "&#xEF;&#xBF;&#xBE;", "&#xEF;&#xBF;&#xBE;", 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "&#xF4;&#x90;&#x80;&#x80;", "&#xF4;&#x90;&#x80;&#x80;",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart("X\n");
    EXPECT_EQ(write({text("E", c.value, {text("a", c.value)})}),
              "<E a=\"" + c.attribute + "\">" + c.content + "</E>\n");
    EXPECT_EQ(writer_->leftOutControlBytes(), 2 * c.leftOut);
  }
}

TEST_F(WriterTest, ValuesOfControlBytesOnlyAreEmpty) {
  load("X\n");
  EXPECT_EQ(write({text("A", "\n", {text("a", "\r\n")}), text("B", "\t")}), "<A></A>\n<B></B>\n");
  restart("X\n");
  EXPECT_EQ(write({text("A", "\n"), text("B", "x\n")}, /*omitEmpty=*/true), "<B>x\n</B>\n");
}

TEST_F(WriterTest, ADeclaredEightBitEncodingKeepsHighBytes) {
  load("X\n");
  XmlWriter latin1(sink_, TemplateKind::kMarkup, console_, false, /*passHighBytes=*/true);
  latin1.writeFields(segment(), {text("E", "caf\xE9\x01")}, false);
  latin1.flush();
  EXPECT_EQ(sink_.text, "<E>caf\xE9</E>\n");
  EXPECT_EQ(latin1.leftOutControlBytes(), 1u);
}

TEST(DeclaredEncoding, OnlyAnEncodingOtherThanUtf8Counts) {
  struct Case {
    const char* headerText;
    bool other;
  };
  const Case cases[] = {
      {"", false},
      {"<Root>", false},
      {"<?xml version=\"1.0\"?><Root>\n", false},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", false},
      {"<?xml version='1.0' encoding='utf-8'?>", false},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Root>", true},
      {"  <?xml version=\"1.0\" encoding = 'windows-1252' ?>", true},
      {"<Root encoding=\"ISO-8859-1\">", false},
      {"<?xml version=\"1.0\"?><Root encoding=\"ISO-8859-1\">", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.headerText);
    EXPECT_EQ(declaresOtherEncoding(c.headerText), c.other);
  }
}

// Lines are put together in the writer's buffer; wherever its end falls, right before, on or
// after the last byte of a line, the bytes come out whole and in order (and, under the
// sanitizers, nothing is written past the buffer).
TEST_F(WriterTest, LinesEndingAtTheBufferEndComeOutWhole) {
  load("X*ab\n");
  XmlWriter& w = writer();
  w.openElement("d");  // one tab of indentation for what follows
  sink_.text.clear();
  struct Shape {
    const char* name;
    std::string line;
    std::function<void()> setUp;  // before the buffer is filled
    std::function<void()> write;  // the line
    std::function<void()> tearDown;
  };
  const SegmentView view = segment();
  // Without its terminator, a line feed, the segment holds no byte to escape: its records
  // take the writer's shorter way, which puts whole records together in the buffer.
  const SegmentView clean = window_->view(window_->current, 4);
  const FieldRules cleanRules = {element("Name", 1), groupOpen("G"), element("Name", 1),
                                 groupClose("G")};
  RecordProgram record = wrappedRecord("X", cleanRules);
  const FieldRules nameRule = {element("Name", 1)};
  const FieldProgram name = compileFields(nameRule, /*asAttributes=*/false);
  const auto nothing = [] {};
  const Shape shapes[] = {
      {"value element", "\t<Name></Name>\n", nothing,
       [&] { w.writeFields(view, {text("Name", "")}, false); }, nothing},
      {"element with an attribute", "\t<Name at=\"ab\"></Name>\n", nothing,
       [&] { w.writeFields(view, {text("Name", "", {element("at", 1)})}, false); }, nothing},
      {"start tag", "\t<Tag>\n", nothing, [&] { w.openElement("Tag"); },
       [&] { w.closeElement("Tag"); }},
      {"end tag", "\t</Tag>\n", [&] { w.openElement("Tag"); }, [&] { w.closeElement("Tag"); },
       nothing},
      {"value element of a clean segment", "\t<Name>ab</Name>\n", nothing,
       [&] { w.writeFields(clean, name, false); }, nothing},
      {"record of a clean segment",
       "\t<X>\n\t\t<Name>ab</Name>\n\t\t<G>\n\t\t\t<Name>ab</Name>\n\t\t</G>\n\t</X>\n", nothing,
       [&] { w.writeRecord(clean, record, true); }, nothing},
  };
  for (const Shape& shape : shapes) {
    // The buffer's end falls inside every line of the shape, and just past it.
    for (int slack = -static_cast<int>(shape.line.size()); slack <= 3; ++slack) {
      SCOPED_TRACE(std::string(shape.name) + ", slack " + std::to_string(slack));
      shape.setUp();
      w.flush();
      sink_.text.clear();
      const size_t filler = XmlWriter::kBufferSize - shape.line.size() + static_cast<size_t>(slack);
      w.writeRaw(std::string(filler, '.').data(), filler);
      shape.write();
      w.flush();
      EXPECT_EQ(sink_.text.size(), filler + shape.line.size());
      EXPECT_EQ(sink_.text.substr(filler), shape.line);
      shape.tearDown();
    }
  }
}

TEST_F(WriterTest, AttributesInOrderQuotedAndNeverEmpty) {
  load("QTY*100*PCE**\n");
  FieldRules attributes = {element("unit", 2), element("empty", 3), text("note", "say \"hi\"")};
  EXPECT_EQ(write({element("Qty", 1, attributes)}),
            "<Qty unit=\"PCE\" note=\"say &quot;hi&quot;\">100</Qty>\n");
}

TEST_F(WriterTest, EmptyElementsAndOmitEmpty) {
  load("QTY*100**\nNEXT*1\n");
  FieldRules rules = {element("Qty", 2, {text("unit", "PCE")}), element("Id", 0)};
  EXPECT_EQ(write(rules), "<Qty unit=\"PCE\"></Qty>\n<Id>QTY</Id>\n");

  // Left out together with its attributes, which are not even evaluated: a keyword look-up
  // there would report the unclosed parenthesis.
  restart("QTY*100** U=(PCE\n");
  FieldRules withKeyword = {element("Qty", 2, {rule("unit", kKindKeyword, "U")}), element("Id", 0)};
  EXPECT_EQ(write(withKeyword, true), "<Id>QTY</Id>\n");
  EXPECT_EQ(console_.text, "");
  restart("QTY*100** U=(PCE\n");
  write({element("Qty", 1, {rule("unit", kKindKeyword, "U")})}, true);
  EXPECT_EQ(console_.text, "Missing ')' on '(PCE\n,'\n");
}

TEST_F(WriterTest, GroupsIndentTheirChildren) {
  load("LIN*7*ABC\n");
  writer().resetIndent();
  writer().openElement("Order", FieldRules{}, segment());
  FieldRules rules = {groupOpen("Line", {element("no", 1)}), element("Code", 2),
                      text("Kind", "item"), groupClose("Line"), text("After", "x")};
  EXPECT_EQ(write(rules),
            "<Order>\n"
            "\t<Line no=\"7\">\n"
            "\t\t<Code>ABC</Code>\n"
            "\t\t<Kind>item</Kind>\n"
            "\t</Line>\n"
            "\t<After>x</After>\n");
  EXPECT_EQ(writer_->depth(), 1u);
}

// A record of a segment without bytes to escape goes the shorter way: its values are cut,
// capped and trimmed as on any other segment, and -e leaves out the empty ones.
TEST_F(WriterTest, CleanSegmentsGiveTheSameLines) {
  load("LIN*7**AB:C  :*" + std::string(1100, 'z') + "\n");
  const SegmentView clean = window_->view(window_->current, window_->remaining - 1);
  const FieldRules rules = {element("Code", 1),
                            element("Empty", 2),
                            groupOpen("Item"),
                            rule("Part", kKindComponent, {3, 1}),
                            rule("None", kKindComponent, {3, 2}),
                            groupClose("Item"),
                            element("Long", 4),
                            element("Past", 9)};
  RecordProgram record = wrappedRecord("LIN", rules);
  ASSERT_TRUE(record.elements.lean);
  const std::string capped = "\t<Long>" + std::string(kValueTextLimit, 'z') + "</Long>\n";
  for (bool omitEmpty : {false, true}) {
    SCOPED_TRACE(omitEmpty ? "omitting empty values" : "keeping empty values");
    writer_.reset();
    sink_.text.clear();
    writer(omitEmpty).writeRecord(clean, record, true);
    writer_->flush();
    EXPECT_EQ(sink_.text, omitEmpty ? "<LIN>\n\t<Code>7</Code>\n\t<Item>\n\t\t<Part>C</Part>\n"
                                      "\t</Item>\n" +
                                          capped + "</LIN>\n"
                                    : "<LIN>\n\t<Code>7</Code>\n\t<Empty></Empty>\n\t<Item>\n"
                                      "\t\t<Part>C</Part>\n\t\t<None></None>\n\t</Item>\n" +
                                          capped + "\t<Past></Past>\n</LIN>\n");
  }
}

// The text between a clean record's values is laid out once for the depth it is written at:
// written at another depth, or with groups that close more levels than it opens, it has
// the lines the depth calls for.
TEST_F(WriterTest, CleanRecordsFollowTheirDepth) {
  load("N3*Main st*7\n");
  const SegmentView clean = window_->view(window_->current, window_->remaining - 1);
  const FieldRules rules = {element("Street", 1), groupOpen("G"), element("No", 2),
                            groupClose("G")};
  const FieldRules unbalanced = {groupClose("Lone"), element("No", 2)};
  RecordProgram record = wrappedRecord("N3", rules);
  RecordProgram lone;
  lone.elements = compileFields(unbalanced, /*asAttributes=*/false);
  XmlWriter& w = writer();
  w.writeRecord(clean, record, true);
  w.openElement("A");
  w.writeRecord(clean, record, true);
  w.writeRecord(clean, record, false);
  w.closeElement("A");
  w.writeRecord(clean, record, true);
  w.writeRecord(clean, lone, false);
  w.writeRecord(clean, lone, false);
  w.flush();
  const std::string atZero =
      "<N3>\n\t<Street>Main st</Street>\n\t<G>\n\t\t<No>7</No>\n\t</G>\n</N3>\n";
  EXPECT_EQ(sink_.text, atZero +
                            "<A>\n"
                            "\t<N3>\n\t\t<Street>Main st</Street>\n\t\t<G>\n\t\t\t<No>7</No>\n"
                            "\t\t</G>\n\t</N3>\n"
                            "\t<Street>Main st</Street>\n\t<G>\n\t\t<No>7</No>\n\t</G>\n"
                            "</A>\n" +
                            atZero + "</Lone>\n<No>7</No>\n</Lone>\n<No>7</No>\n");
  EXPECT_EQ(w.depth(), 0u);
}

TEST_F(WriterTest, UnevaluableValuesAreEmptyAndTheRestIsWritten) {
  // The whole input is in the window and has ended; the segment is the first of two.
  load("REF*AB\nNOTE K=1\n");
  window_->refillWindow();
  ASSERT_TRUE(window_->endOfInput);
  uint8_t* front = window_->current;
  long remaining = window_->remaining;
  FieldRules rules = {rule("Key", kKindKeyword, "K"), rule("Far", kKindPosition, "\x05\x09"),
                      element("Ref", 1), element("Next", 2)};
  EXPECT_EQ(write(rules), "<Key></Key>\n<Far></Far>\n<Ref>AB</Ref>\n<Next></Next>\n");
  EXPECT_EQ(window_->current, front);
  EXPECT_EQ(window_->remaining, remaining);
}

TEST_F(WriterTest, SpecsWithZeroNumbersKeepThem) {
  load("ISA*00*ZZ\n");
  FieldRules rules = {rule("Id", kKindPosition, std::string("\0\3", 2)),
                      rule("NoLength", kKindPosition, "\x04"), rule("Empty", kKindPosition, ""),
                      rule("First", kKindComponent, std::string("\0\0", 2))};
  EXPECT_EQ(write(rules),
            "<Id>ISA</Id>\n<NoLength></NoLength>\n<Empty></Empty>\n<First>ISA</First>\n");
}

TEST_F(WriterTest, LongEscapedValuesAreWrittenWhole) {
  load("X\n");
  const std::string ampersands(999, '&');
  std::string escaped;
  for (size_t i = 0; i < ampersands.size(); ++i) escaped += "&amp;";
  EXPECT_EQ(write({text("A", ampersands), text("B", ampersands, {text("b", ampersands)})}),
            "<A>" + escaped + "</A>\n<B b=\"" + escaped + "\">" + escaped + "</B>\n");
}

TEST_F(WriterTest, OverlongSegmentIsReadUpToTheWindowEnd) {
  load("AB*CDEFGHIJ", 7);
  ASSERT_EQ(window_->segmentLength(window_->current, window_->remaining, SegmentMode::kPeek), 8);
  ASSERT_EQ(segment().size, 7);
  EXPECT_EQ(write({element("E", 1), rule("P", kKindAt, "\x07")}), "<E>CDEF</E>\n<P>F</P>\n");
}

TEST_F(WriterTest, DeepNestingKeepsItsCount) {
  load("X\n");
  XmlWriter& w = writer();
  w.closeElement("Stray");  // closing at depth 0 stays at depth 0
  EXPECT_EQ(w.depth(), 0u);
  const size_t levels = kIndentLimit + 6;
  for (size_t i = 0; i < levels; ++i) w.openElement("L");
  EXPECT_EQ(w.depth(), levels);
  w.writeFields(SegmentView(), {text("Deep", "x")}, false);
  for (size_t i = 0; i < levels; ++i) w.closeElement("L");
  EXPECT_EQ(w.depth(), 0u);
  w.flush();

  std::string expected = "</Stray>\n";
  auto indent = [](size_t depth) { return std::string(std::min(depth, kIndentLimit), '\t'); };
  for (size_t i = 0; i < levels; ++i) expected += indent(i) + "<L>\n";
  expected += indent(levels) + "<Deep>x</Deep>\n";
  for (size_t i = levels; i-- > 0;) expected += indent(i) + "</L>\n";
  EXPECT_EQ(sink_.text, expected);
}

TEST_F(WriterTest, OutputIsBufferedUntilFlushed) {
  load("X\n");
  {
    XmlWriter w(sink_, TemplateKind::kMarkup, console_, false);
    w.writeRaw("<?xml?>\n", 8);
    EXPECT_EQ(sink_.text, "");
  }
  EXPECT_EQ(sink_.text, "<?xml?>\n");
}

}  // namespace
}  // namespace velmora
